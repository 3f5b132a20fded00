// The document as a web page drawn with CSS: each visible path an element of the page at the
// place the PNG draws it, its fill layers stacked as background images (the art style's class
// from host/io/css_export.h where it has one) clipped to its outline, each stroke layer an
// element masked by the stroked outline, blend modes and opacities as CSS's. The page has the
// PNG's size and fit, so a browser draws what the PNG holds.
#pragma once

#include <optional>
#include <string>

#include "host/document/document.h"
#include "host/paint/paint_layers.h"

namespace nql::io {

struct HtmlOptions {
    // As the PNG takes them: by default the artwork's bounds plus the margin at one unit per
    // pixel; a given size fits the artwork in, centred.
    std::optional<int> width, height;
    std::optional<paint::Rgba> background;  // transparent when absent
    float margin = 0;
};

std::string formatHtml(const doc::Document& document, const HtmlOptions& options = {});

}  // namespace nql::io
