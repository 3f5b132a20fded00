// SVG files as documents: every painted shape becomes a path with its fill and stroke, every
// gradient it paints with a document gradient with its placement (host/io/svg_import/
// svg_gradient_placement.h). One user unit is one artwork point; y is flipped so that the
// bottom of the viewBox is y = 0, or, in a file whose content is one group that flips y at
// scale 1 (as nql writes), by that group's own transform, so that nql's files come back at
// their own coordinates.
//
// XML that cannot be read is an error naming the file and the line. Everything the document
// cannot hold is skipped or approximated with one warning line per kind. Sizes, counts and
// depths are bounded (svg_import_limits.h); entities other than XML's own are not expanded, and
// no reference leads outside the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/document.h"
#include "host/io/document_file.h"

namespace nql::io {

struct SvgImportOptions {
    // The ids of the elements whose shapes, their own or their descendants', are selected;
    // none selects every shape.
    std::optional<std::vector<std::string>> selectIds;
};

struct SvgImport {
    doc::Document document;
    std::vector<std::string> warnings;
};

// `fileName` is only used in messages.
doc::Result<SvgImport, FileError> parseSvgDocument(std::string_view text, std::string_view fileName,
                                                   const SvgImportOptions& options = {});
doc::Result<SvgImport, FileError> readSvgDocument(const std::filesystem::path& file,
                                                  const SvgImportOptions& options = {});

struct SvgGradientRead {
    doc::Gradient gradient;
    std::vector<std::string> warnings;
};

// The first gradient of the file, in document order, that has stops (a single stop gives two of
// its colour), with what it inherits through href.
doc::Result<SvgGradientRead, FileError> parseFirstSvgGradient(std::string_view text,
                                                              std::string_view fileName);
doc::Result<SvgGradientRead, FileError> readFirstSvgGradient(const std::filesystem::path& file);

}  // namespace nql::io
