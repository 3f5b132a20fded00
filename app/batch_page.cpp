/*
 * Turns a batch into text at both ends: dialog actions become command-line words for the workers,
 * and the outcomes become an HTML page. shellLine quotes the command shown for each variation, and
 * failureMessage cuts a worker's error stream down to one line. The functions share no state;
 * runBatch carries their results to formatBatchPage in VariationEntry records.
 */
#include "app/batch_page.h"

#include <algorithm>
#include <string_view>

#include "host/io/xml_text.h"

namespace nql::app {

// Keeps the order of the actions, since a later one may depend on what an earlier one did. A pick
// on item 12 at h 30, v 40 becomes --pick 12@30,40.
std::vector<std::string> actionArguments(const std::vector<host::DialogAction>& actions) {
    std::vector<std::string> words;
    for (const host::DialogAction& action : actions) {
        switch (action.kind) {
            case host::DialogAction::Kind::set:
                words.insert(words.end(), {"--set", action.target + "=" + action.value});
                break;
            case host::DialogAction::Kind::click:
                words.insert(words.end(), {"--click", action.target});
                break;
            case host::DialogAction::Kind::pick:
                words.insert(words.end(),
                             {"--pick", action.target + "@" + std::to_string(action.h) + "," +
                                            std::to_string(action.v)});
                break;
        }
    }
    return words;
}

std::string shellLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        // An empty word must be quoted too, or the shell would drop it. Spaces, $, * and ~ are
        // among the characters left out of the list, so they bring on quotes.
        const bool plain =
            !word.empty() && word.find_first_not_of(
                                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                 "0123456789-_./=:,@+%") == std::string::npos;
        std::string quoted = word;
        if (!plain) {
            quoted = "'";
            // Nothing can be escaped inside single quotes, so a quote in the word closes them,
            // adds an escaped quote and opens them again: it's becomes 'it'\''s'.
            for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
            quoted += "'";
        }
        line += (line.empty() ? "" : " ") + quoted;
    }
    return line;
}

std::string failureMessage(const std::string& errors) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < errors.size();) {
        // The last line may lack its newline: find then gives npos, which min cuts to the size,
        // and the step to end + 1 finishes the loop.
        const size_t end = std::min(errors.find('\n', at), errors.size());
        if (end > at) lines.push_back(errors.substr(at, end - at));
        at = end + 1;
    }
    constexpr std::string_view kPrefix = "nql: ";
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->starts_with(kPrefix) && !line->starts_with("nql: warning: ")) {
            return line->substr(kPrefix.size());
        }
    }
    if (lines.empty()) return "it ended without a word";
    // Only warnings and lines without the prefix are left here, so a lone "nql: warning: x" is
    // given as "warning: x".
    return lines.back().starts_with(kPrefix) ? lines.back().substr(kPrefix.size()) : lines.back();
}

std::string formatBatchPage(const std::string& title, const std::vector<VariationEntry>& entries) {
    std::string page = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       io::xmlEscaped(title) +
                       "</title>\n<style>\n"
                       "body { font-family: sans-serif; margin: 16px; }\n"
                       ".grid { display: grid; grid-template-columns: repeat(auto-fill, "
                       "minmax(240px, 1fr)); gap: 16px; }\n"
                       "figure { margin: 0; }\n"
                       "img { width: 100%; height: auto; border: 1px solid #ccc; }\n"
                       "code { font-size: 11px; word-break: break-all; }\n"
                       ".failed { color: #a00; }\n"
                       "</style>\n</head>\n<body>\n<h1>" +
                       io::xmlEscaped(title) + "</h1>\n<div class=\"grid\">\n";
    for (const VariationEntry& entry : entries) {
        const std::string caption = entry.number + " · seed " + std::to_string(entry.seed);
        // The number goes in unescaped, as an id and in relative file names, so it must hold
        // nothing special to HTML; runBatch gives digits only.
        page += "<figure id=\"v" + entry.number + "\">\n";
        if (entry.failure.empty()) {
            page += "<a href=\"" + entry.number + ".svg\"><img src=\"" + entry.number +
                    ".png\" alt=\"variation " + entry.number + "\"></a>\n<figcaption>" + caption +
                    " · <a href=\"" + entry.number + ".recipe.json\">recipe</a><br><code>" +
                    io::xmlEscaped(entry.command) + "</code></figcaption>\n";
        } else {
            page += "<figcaption>" + caption +
                    "<br><span class=\"failed\">failed: " + io::xmlEscaped(entry.failure) +
                    "</span><br><code>" + io::xmlEscaped(entry.command) + "</code></figcaption>\n";
        }
        page += "</figure>\n";
    }
    return page + "</div>\n</body>\n</html>\n";
}

}  // namespace nql::app
