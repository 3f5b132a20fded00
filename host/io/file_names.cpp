/*
 * Turns free text into names usable as file names and makes a list of names distinct when case is
 * ignored. Both jobs compare through lowered, which changes case for the comparison only, so the
 * names handed back keep their own capitals.
 */
#include "host/io/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_set>

#include "host/io/imported_name.h"

namespace nql::io {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char above 127 can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isDeviceName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
    // What follows the first dot does not count: "NUL.txt" gives the stem "nul" and matches, while
    // "com10" fails the length test.
    const std::string stem = lowered(name.substr(0, name.find('.')));
    if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string safeFileName(std::string_view name, std::string_view fallback) {
    constexpr size_t kMaxBytes = 120;
    // Control characters go first, and a name that is not UTF-8 keeps only its ASCII.
    std::string safe = importedName(name, "");
    for (char& c : safe) {
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    // Cut before the trimming below, so a blank or dot that ends up last is dropped as well.
    cutUtf8(safe, kMaxBytes);
    const size_t first = safe.find_first_not_of(" .");
    if (first == std::string::npos) return std::string(fallback);
    safe = safe.substr(first, safe.find_last_not_of(" .") - first + 1);
    if (isDeviceName(safe)) safe += "_";
    return safe;
}

std::vector<std::string> uniqueNames(const std::vector<std::string>& names,
                                     std::string_view separator) {
    // For "a", "a", "a 2" the second entry skips "a 2", which is listed, and becomes "a 3"; the
    // third keeps its name.
    std::unordered_set<std::string> listed, given;
    for (const std::string& name : names) listed.insert(lowered(name));
    std::vector<std::string> unique;
    for (const std::string& name : names) {
        std::string chosen = name;
        // A numbered name never takes one that a later entry of the list has as its own.
        for (int n = 2; given.count(lowered(chosen)) > 0 ||
                        (chosen != name && listed.count(lowered(chosen)) > 0);
             ++n) {
            chosen = name + std::string(separator) + std::to_string(n);
        }
        given.insert(lowered(chosen));
        unique.push_back(chosen);
    }
    return unique;
}

}  // namespace nql::io
