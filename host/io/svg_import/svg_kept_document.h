// The document an SVG file written by nql keeps in its metadata (host/io/svg_metadata.h), taken
// when the drawing is still the one it was written with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "host/document/document.h"
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

// The kept document; nothing when the file keeps none, or, with one warning, when the drawing
// was changed since (or what is kept cannot be read): the file is then read as drawn.
std::optional<doc::Document> keptDocument(std::string_view text, const pugi::xml_node& root,
                                          Warnings& warnings);

// Selects the kept document's art named by the ids nql's export gives it ("art-K", paths
// counted from 1), and only that; ids found nowhere are warned about.
void selectKeptArt(doc::Document& document, const std::vector<std::string>& ids,
                   Warnings& warnings);

}  // namespace nql::io::svg
