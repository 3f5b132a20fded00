#include "host/io/svg_metadata.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "host/io/document_file.h"
#include "host/io/sha256.h"
#include "host/io/xml_text.h"

namespace nql::io {

namespace {

const std::string kOpening = "<metadata id=\"" + std::string(keptDocumentId) + "\">";
const std::string kClosing = "</metadata>\n";

std::string digestOf(std::string_view drawing) {
    return "sha256:" + sha256Hex(drawing);
}

// What the kept text does with each byte of the JSON.
enum Kind : uint8_t { copied, quote, backslash, layout, reference, control };

constexpr std::array<uint8_t, 256> kKinds = [] {
    std::array<uint8_t, 256> kind{};
    for (int c = 0; c < 0x20; ++c) kind[c] = control;
    kind[' '] = kind['\n'] = kind['\t'] = layout;  // not '\r', which XML reads as '\n'
    kind['"'] = quote;
    kind['\\'] = backslash;
    kind['&'] = kind['<'] = kind['>'] = reference;
    return kind;
}();

// The JSON as the element's text: without the whitespace that only lays it out (outside its
// strings), so the file holds half the bytes, and escaped as appendXmlEscaped escapes element
// text. The runs between such bytes are copied whole.
void appendKeptText(std::string& out, std::string_view json) {
    auto kindAt = [&](size_t i) { return kKinds[static_cast<unsigned char>(json[i])]; };
    bool inString = false;
    size_t run = 0;  // the start of the bytes not yet copied
    for (size_t i = 0; i < json.size();) {
        const uint8_t kind = kindAt(i);
        if (kind == copied || (kind == layout && inString)) {
            ++i;
        } else if (kind == quote) {
            inString = !inString;
            ++i;
        } else if (kind == backslash) {
            i += 2;  // what it escapes is copied as it is, a quote too
        } else {
            out.append(json, run, i - run);
            if (kind == layout) {
                while (i < json.size() && kindAt(i) == layout) ++i;
            } else {
                // XML cannot carry a control; a JSON writer never leaves one raw.
                out +=
                    kind == control ? std::string_view(" ") : xml_text_detail::referenceOf(json[i]);
                ++i;
            }
            run = i;
        }
    }
    out.append(json, std::min(run, json.size()));
}

}  // namespace

std::string withKeptDocument(std::string svg, const doc::Document& document) {
    const size_t root = svg.find("<svg");
    const size_t rootEnd = root == std::string::npos ? root : svg.find(">\n", root);
    if (rootEnd == std::string::npos) return svg;
    auto json = formatDocument(document);
    if (!json) return svg;
    const size_t at = rootEnd + 2;
    // The text inside the element escapes '<', so its closing tag is the first that follows.
    std::string kept;
    kept.reserve(svg.size() + json->size() + 256);
    kept.append(svg, 0, at);
    kept += kOpening;
    kept += "<nql:document xmlns:nql=\"";
    kept += keptDocumentNamespace;
    kept += "\" digest=\"";
    kept += digestOf(svg);
    kept += "\">";
    appendKeptText(kept, *json);
    kept += "</nql:document>";
    kept += kClosing;
    kept.append(svg, at);
    return kept;
}

std::string drawingDigest(std::string_view svg) {
    const size_t start = svg.find(kOpening);
    if (start == std::string_view::npos) return "";
    const size_t end = svg.find(kClosing, start);
    if (end == std::string_view::npos) return "";
    std::string drawing(svg.substr(0, start));
    drawing += svg.substr(end + kClosing.size());
    return digestOf(drawing);
}

}  // namespace nql::io
