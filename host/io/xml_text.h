// Text as XML (and HTML) carries it, in element text and quoted attribute values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nql::io {

namespace xml_text_detail {

// What becomes of each byte: kept, a reference (& < >, and " ' in an attribute's value), or a
// blank for the controls XML cannot carry (all but tab and line feed).
enum Kind : uint8_t { kept, reference, quote, apostrophe, blank };

constexpr std::array<uint8_t, 256> kinds = [] {
    std::array<uint8_t, 256> kind{};
    for (int c = 0; c < 0x20; ++c) kind[c] = c == '\t' || c == '\n' ? kept : blank;
    kind['&'] = kind['<'] = kind['>'] = reference;
    kind['"'] = quote;
    kind['\''] = apostrophe;
    return kind;
}();

constexpr std::string_view referenceOf(char c) {
    return c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;";
}

}  // namespace xml_text_detail

// Appends the text with & < > as references (and " ' too for an attribute's value); characters
// XML cannot carry become a blank. Element text keeps its quotes, so a document kept as text
// stays readable and no larger than it must be. The runs between such characters are copied
// whole.
inline void appendXmlEscaped(std::string& out, std::string_view text, bool attribute = true) {
    using namespace xml_text_detail;
    size_t run = 0;  // the start of the bytes not yet copied
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t kind = kinds[static_cast<unsigned char>(text[i])];
        if (kind == kept || (!attribute && (kind == quote || kind == apostrophe))) continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (kind) {
            case reference:
                out += referenceOf(text[i]);
                break;
            case quote:
                out += "&quot;";
                break;
            case apostrophe:
                out += "&apos;";
                break;
            default:
                out += ' ';
        }
    }
    out.append(text, run);
}

inline std::string xmlEscaped(std::string_view text, bool attribute = true) {
    std::string out;
    out.reserve(text.size());
    appendXmlEscaped(out, text, attribute);
    return out;
}

}  // namespace nql::io
