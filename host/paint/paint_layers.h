// How the document's art is painted, the same for every output (SVG, PNG, PDF): the layers of
// each path, their colours in sRGB, and where their gradients lie.
//
// A path with an art style is painted by the style's fields, whose list is top first: the last
// field is painted first and each field's "Mode" blends it onto the fields below it (a stroke
// field strokes the outline, a fill field fills it); a path without one by its own fill, then
// its own stroke. A gradient colour places its gradient in artwork units: it starts at `origin`
// (linear) or is centred there (radial), runs `length` along `angle`, is transformed by
// `matrix`, and a radial one has its focal point `hiliteLength` x length from the centre in the
// direction `hiliteAngle`. A paint field's placement places it relative to the path instead:
// centred on the bounds' centre moved by originX x width and originY x height (a linear one
// runs half its length either side of that point along `angle`), with the placement's length
// when above 0, else the bounds' width (linear) or half its diagonal (radial).
#pragma once

#include <optional>
#include <vector>

#include "host/document/document.h"

namespace nql::paint {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// sRGB of a colour: gray 0 is white, four-colour is converted without a profile, a custom
// colour is black at its tint; no colour is transparent. A gradient colour has no single sRGB
// value and gives transparent.
Rgba toSrgb(const doc::Color& color);

struct ColorStop {
    double offset = 0;  // 0..1
    Rgba color;
};

// The stops a renderer draws, in ramp order, their colours carrying their opacity, with the
// half-way colour each midpoint implies inserted between two stops (omitted where the midpoint
// is 50, which linear mixing already gives).
std::vector<ColorStop> renderStops(const doc::Gradient& gradient);

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;  // artwork units, y up
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    bool empty() const { return !(right > left) && !(top > bottom); }
};

// The box around a path's anchors and control points.
Box boundsOf(const doc::Path& path);
Box unite(const Box& a, const Box& b);

struct GradientPlacement {
    // Null when nothing is painted: the gradient is gone, or the matrix flattens it (|det| < 1e-6).
    const doc::Gradient* gradient = nullptr;
    bool radial = false;
    doc::Point start, end;  // linear: ramp 0 and ramp 100
    doc::Point center, focal;
    float radius = 0;
    doc::Matrix matrix = doc::identityMatrix;
};

struct PaintLayer {
    bool stroke = false;
    float strokeWidth = 1;
    doc::Color color;
    std::optional<GradientPlacement> gradient;          // set when the colour is a gradient
    doc::BlendMode blendMode = doc::BlendMode::normal;  // a field's "Mode"
    float opacity = 1;                                  // a field's "Opacity"
};

std::vector<PaintLayer> layersOf(const doc::Document& document, const doc::Path& path);

// The document's paths, bottom first, hidden ones too.
std::vector<const doc::Path*> allPaths(const doc::Document& document);
// The paths to draw, bottom first: visible (not hidden) art only.
std::vector<const doc::Path*> visiblePaths(const doc::Document& document);

// The box a picture of the document shows: every visible path's bounds, grown by half the
// width of its stroke where it paints one (of some colour), so a thick stroke is not cut off.
Box artworkBox(const doc::Document& document);

}  // namespace nql::paint
