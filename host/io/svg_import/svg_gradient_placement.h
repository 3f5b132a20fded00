// Where an SVG gradient lies, as a document gradient fill: the origin (the start of a linear
// gradient, the centre of a radial one), angle, length (a radial one's radius), hilite and
// matrix, in artwork coordinates.
//
// The gradient's own space maps to artwork through its gradientTransform G and then P: the
// element's map to artwork, after the bounding box for object units. When P is a similarity (no
// shear, no uneven scale), the gradient's points are carried through P and the matrix is
// P G P^-1, so a gradient without a transform gets the identity and nql's own files come back
// exactly; otherwise the points stay in gradient space and the matrix is P G.
#pragma once

#include <optional>

#include "host/document/color.h"
#include "host/io/svg_import/svg_geometry.h"
#include "host/io/svg_import/svg_gradients.h"
#include "host/io/svg_import/svg_length.h"
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

struct GradientPaint {
    enum Kind {
        placed,         // `fill` holds the placement; its gradient is for the caller to set
        lastStopColor,  // a vector of no length or a radius of 0: SVG paints the last stop's colour
        nothing,        // object units on a shape without area, or a broken definition
    };
    Kind kind = nothing;
    doc::GradientFill fill;
};

GradientPaint placeGradient(const SvgGradient& gradient, const std::optional<Bounds>& userBounds,
                            const Affine& toArtwork, const Viewport& viewport, Warnings& warnings);

}  // namespace nql::io::svg
