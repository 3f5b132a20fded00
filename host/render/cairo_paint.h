// What the renderer's drawings share: a path's outline traced into cairo, a paint layer as a cairo
// source, the operator of each blend mode, and the fill or stroke of a traced outline.
#pragma once

#include <cairo.h>

#include <memory>

#include "host/paint/paint_layers.h"

namespace nql::render {

cairo_operator_t operatorOf(doc::BlendMode mode);

void tracePath(cairo_t* cr, const doc::Path& path);

using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

// Null when the layer paints nothing (no colour, or a gradient that is gone).
Pattern sourceOf(const paint::PaintLayer& layer);

// Fills or strokes the traced outline with the current source, as the layer says.
void paintOutline(cairo_t* cr, const paint::PaintLayer& layer);

}  // namespace nql::render
