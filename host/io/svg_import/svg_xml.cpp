/*
 * Turns SVG text into a pugixml tree whose root is known to be an svg element. The checks run from
 * cheap to costly: byte size, number of tags, then the parse itself and the name of the root. Each
 * refusal is a FileError that starts with the file name, while entity declarations only add a
 * warning.
 */
#include "host/io/svg_import/svg_xml.h"

#include <algorithm>
#include <fstream>

#include "host/io/file_text.h"
#include "host/io/svg_import/svg_import_limits.h"

namespace nql::io::svg {

doc::Result<std::string, FileError> readSvgText(const std::filesystem::path& file) {
    return readFileText(file, maxFileBytes, "SVG");
}

doc::Result<SvgXml, FileError> parseSvgXml(std::string_view text, std::string_view fileName,
                                           Warnings& warnings) {
    const std::string name(fileName);
    if (text.size() > maxFileBytes) {
        return FileError{name + ": larger than " + std::to_string(maxFileBytes / (1024 * 1024)) +
                         " MiB, more than nql reads as SVG"};
    }
    // Counting tags first keeps the parsed tree's memory bounded by the count, not the bytes.
    if (static_cast<size_t>(std::count(text.begin(), text.end(), '<')) > maxElements) {
        return FileError{name + ": more than " + std::to_string(maxElements) +
                         " elements, more than nql reads as SVG"};
    }
    if (text.find("<!ENTITY") != std::string_view::npos) {
        warnings.add("entities",
                     "entity declarations are ignored: their references stay as written");
    }
    // The document sits behind a unique_ptr because root is a handle into it: moving the result
    // leaves the document's address, and so root, valid. load_buffer parses a copy, so the text
    // need not outlive the result.
    SvgXml result{std::make_unique<pugi::xml_document>(), {}};
    const pugi::xml_parse_result parsed =
        result.xml->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        const size_t offset =
            std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), text.size());
        const size_t line =
            1 + std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(offset), '\n');
        return FileError{name + ": line " + std::to_string(line) +
                         ": not well-formed XML: " + parsed.description()};
    }
    result.root = result.xml->document_element();
    // The name is compared with any prefix included, so <svg:svg> is refused.
    if (std::string_view(result.root.name()) != "svg") {
        return FileError{name + ": not an SVG file: the outermost element is <" +
                         std::string(result.root.name()) + ">, not <svg>"};
    }
    return result;
}

}  // namespace nql::io::svg
