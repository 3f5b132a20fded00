// The SVG picture of a document: every visible path as the stack of its paint layers, each art
// object an isolated group, gradients in user space with their matrix and focal point, midpoints
// as extra stops, blend modes as mix-blend-mode. The same layers and geometry as the PNG and PDF
// drawings (host/paint/paint_layers.h), so the three agree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/document/document.h"

namespace nql::io {

struct SvgOptions {
    float margin = 0;  // around the artwork's bounds, as the PNG and PDF drawings have it
    // The lossless document in the file's metadata (host/io/svg_metadata.h), so that nql reads
    // it back whole; a picture only to be shown can leave it out.
    bool keepDocument = true;
};

std::string formatSvg(const doc::Document& document, const SvgOptions& options = {});
// Nothing when written; else the message naming the file.
std::optional<std::string> writeSvgFile(const doc::Document& document,
                                        const std::filesystem::path& file,
                                        const SvgOptions& options = {});

}  // namespace nql::io
