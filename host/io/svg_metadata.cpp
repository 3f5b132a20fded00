#include "host/io/svg_metadata.h"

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

}  // namespace

std::string withKeptDocument(std::string svg, const doc::Document& document) {
    const size_t root = svg.find("<svg");
    const size_t rootEnd = root == std::string::npos ? root : svg.find(">\n", root);
    if (rootEnd == std::string::npos) return svg;
    auto json = formatDocument(document);
    if (!json) return svg;
    const size_t at = rootEnd + 2;
    // The text inside the element escapes '<', so its closing tag is the first that follows.
    const std::string element = kOpening + "<nql:document xmlns:nql=\"" +
                                std::string(keptDocumentNamespace) + "\" digest=\"" +
                                digestOf(svg) + "\">" + xmlEscaped(*json, false) +
                                "</nql:document>" + kClosing;
    svg.insert(at, element);
    return svg;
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
