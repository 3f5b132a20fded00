// The pictures' paint layers (host/paint/paint_layers.h) in CSS: each layer a background image
// of an element that covers a box of the artwork, so that stacked images with
// background-blend-mode draw what the PNG draws. A layer's opacity is folded into its colours'
// alpha, which composites exactly as the opacity would.
//
// CSS draws linear gradients exactly under any matrix (an affine map of a linear gradient is a
// linear gradient); a radial gradient only as a circle or an upright ellipse about its centre,
// so a focal point off the centre, or a matrix that turns an ellipse, is drawn approximately.
#pragma once

#include <string>
#include <vector>

#include "host/paint/paint_layers.h"

namespace nql::io {

// A box of the artwork (artwork units, y up): the element's top left corner is (left, top) and
// its y grows downwards, as CSS's does.
struct CssBox {
    double left = 0, top = 0, width = 0, height = 0;
};

// A path's box: its bounds grown by `grow` on every side.
CssBox cssBoxOf(const doc::Path& path, double grow = 0);

// A length or number with at most four decimals ("12.5", "-0.0625").
std::string cssNumber(double value);

// "#rrggbb", or "rgba(r, g, b, a)" when the colour (times `opacity`) is not opaque.
std::string cssColor(const paint::Rgba& color, double opacity = 1);

// Whether the layer paints anything: a colour, or a gradient that is still there.
bool paintsSomething(const paint::PaintLayer& layer);

// The layer as a CSS image over the box (a gradient, or a solid colour as a gradient of one
// colour); empty when it paints nothing. Sets `approximated` when CSS cannot draw it exactly.
std::string cssImage(const paint::PaintLayer& layer, const CssBox& box, bool& approximated);

// Declarations that draw fill layers (bottom first) stacked on an element covering the box:
// background-image and background-blend-mode, top first as CSS lists them. The bottom layer's
// blend mode is left to the element (it has nothing under it within the element).
std::string cssBackground(const std::vector<const paint::PaintLayer*>& bottomFirst,
                          const CssBox& box, bool& approximated);

// The path's outline as path data in the box's coordinates, for clip-path: path() and masks.
std::string cssPathData(const doc::Path& path, const CssBox& box);

}  // namespace nql::io
