// Text as XML (and HTML) carries it, in element text and quoted attribute values.
#pragma once

#include <string>
#include <string_view>

namespace nql::io {

// & < > as references (and " ' too for an attribute's value); characters XML cannot carry
// (controls other than tab and line feed) become a blank. Element text keeps its quotes, so a
// document kept as text stays readable and no larger than it must be.
inline std::string xmlEscaped(std::string_view text, bool attribute = true) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\'':
                out += attribute ? "&apos;" : "'";
                break;
            default:
                out += (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') ? ' ' : c;
        }
    }
    return out;
}

}  // namespace nql::io
