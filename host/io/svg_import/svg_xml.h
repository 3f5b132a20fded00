// The XML of an SVG file, read within the importer's limits. pugixml expands only XML's own
// entities and character references, so a file that declares entities (the "billion laughs")
// leaves their references as written text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "host/document/result.h"
#include "host/io/document_file.h"
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

// The whole file, refused when it is larger than the limit.
doc::Result<std::string, FileError> readSvgText(const std::filesystem::path& file);

struct SvgXml {
    std::unique_ptr<pugi::xml_document> xml;
    pugi::xml_node root;  // the svg element
};

// `fileName` is only used in messages.
doc::Result<SvgXml, FileError> parseSvgXml(std::string_view text, std::string_view fileName,
                                           Warnings& warnings);

}  // namespace nql::io::svg
