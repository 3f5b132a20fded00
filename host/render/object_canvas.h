// The raster drawing (PNG) of one art object: its layers composited into an image of the pixels
// the clip reaches, each layer's colour from its shader (one lookup per pixel at any angle) times
// the outline's coverage, blended by the separable modes' own loop; cairo draws the paints the
// shader does not and composites the modes that mix channels. Agrees with the groups cairo
// composites for the PDF within a step of 1 in 255 per channel.
#pragma once

#include <cairo.h>

#include <vector>

#include "host/paint/paint_layers.h"

namespace nql::render {

namespace ObjectCanvas {

enum class Result { drawn, outsideClip, outOfMemory };

// Draws the object's layers within cr's clip and sets the result as cr's source, placed for
// painting with cr's matrix. cr is unchanged when the clip reaches no pixel or memory for the
// object's images runs out.
Result draw(cairo_t* cr, const doc::Path& path, const std::vector<paint::PaintLayer>& layers);

}  // namespace ObjectCanvas

}  // namespace nql::render
