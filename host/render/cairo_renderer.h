// Drawing a document to PNG or PDF with cairo, from the same paint layers as the SVG export.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/document/document.h"
#include "host/paint/paint_layers.h"
#include "host/render/png_encoder.h"

namespace nql::render {

enum class Format { png, pdf };

struct RenderOptions {
    // Output size in pixels (PNG) or points (PDF); by default the artwork's bounds at one unit
    // per pixel plus the margin on every side. A given size fits the artwork in, centred, keeping
    // its proportions (or filling the size when `stretch`); one side alone gives the other in
    // the artwork's proportions.
    std::optional<int> width, height;
    bool stretch = false;
    std::optional<paint::Rgba> background;  // transparent when absent
    float margin = 0;
    // Called after each path is drawn with the paths drawn and their number, for progress on
    // long pictures.
    std::function<void(size_t drawn, size_t total)> progress;
    PngSettings png;  // how a PNG is compressed
};

struct DrawFailure {
    std::string what;  // without a file name
};

// The picture's bytes, as a PNG or PDF file holds them.
doc::Result<std::string, DrawFailure> drawDocument(const doc::Document& document, Format format,
                                                   const RenderOptions& options);

// Draws and writes the file whole or not at all. Nothing when the file was written, else what
// went wrong, naming the file.
std::optional<std::string> renderDocument(const doc::Document& document,
                                          const std::filesystem::path& file, Format format,
                                          const RenderOptions& options);

}  // namespace nql::render
