/*
 * Replaces unusable bytes one for one, cuts the result to length and only then trims spaces, so a
 * cut that leaves a space at the end is tidied too.
 */
#include "host/io/imported_name.h"

#include "host/document/names.h"

namespace nql::io {

void cutUtf8(std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return;
    // This indexes the first byte dropped; for a two-byte character at 254 and 255, a limit of 255
    // moves back to 254.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    text.resize(cut);
}

std::string importedName(std::string_view text, std::string_view fallback) {
    constexpr size_t maxBytes = 255;
    std::string name;
    const bool utf8 = doc::isValidUtf8(text);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // In text that is not UTF-8, only the ASCII characters are known for what they are.
        name += byte < 0x20 || byte == 0x7f ? ' ' : (!utf8 && byte >= 0x80 ? '?' : c);
    }
    cutUtf8(name, maxBytes);
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(fallback);
    name.erase(0, first);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace nql::io
