// Colours of fills, strokes, gradient stops and swatches. Channels are reals in 0..1; the model
// stores what it is given (a plug-in may leave a channel outside 0..1) and only refuses reals
// that are not finite.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "host/document/geometry.h"
#include "host/document/handle.h"

namespace nql::doc {

// The document's colour model, which decides the kind of colours new objects get.
enum class ColorModel : uint8_t { gray = 0, rgb = 1, cmyk = 2 };

struct NoColor {
    friend bool operator==(const NoColor&, const NoColor&) = default;
};

// 0 is white, 1 is black.
struct GrayColor {
    float gray = 0;
    friend bool operator==(const GrayColor&, const GrayColor&) = default;
};

// The four-colour (process) kind.
struct CmykColor {
    float cyan = 0;
    float magenta = 0;
    float yellow = 0;
    float black = 0;
    friend bool operator==(const CmykColor&, const CmykColor&) = default;
};

// The three-colour kind.
struct RgbColor {
    float red = 0;
    float green = 0;
    float blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// A named ink at a tint (0 = none of it, 1 = full).
struct CustomColor {
    std::string name;
    float tint = 1;
    friend bool operator==(const CustomColor&, const CustomColor&) = default;
};

// A fill painted by a gradient, with its placement: the gradient vector starts at `origin`,
// runs at `angle` degrees for `length` units, and is mapped through `matrix`; the hilite of a
// radial gradient sits at `hiliteAngle` degrees and `hiliteLength` (fraction of the length).
struct GradientFill {
    GradientHandle gradient;
    Point origin;
    float angle = 0;
    float length = 0;
    Matrix matrix = identityMatrix;
    float hiliteAngle = 0;
    float hiliteLength = 0;
    friend bool operator==(const GradientFill&, const GradientFill&) = default;
};

// A fill of `gradient` with the default placement: from the origin, at 0 degrees, length 0.
inline GradientFill fillOf(GradientHandle gradient) {
    GradientFill fill;
    fill.gradient = gradient;
    return fill;
}

using Color = std::variant<NoColor, GrayColor, CmykColor, RgbColor, CustomColor, GradientFill>;

// White and black in the kind that belongs to a colour model.
Color whiteIn(ColorModel model);
Color blackIn(ColorModel model);

bool isFinite(const Color& color);

// The colour a fraction t of the way from a to b (t is limited to 0..1). Colours of the same kind
// blend channel by channel; gradient fills blend their placement and matrix and take the gradient
// of the nearer end; a custom colour blends its tint when both name the same ink. Colours of
// different kinds, or different inks, do not mix: the nearer end wins (b from t = 0.5 on).
Color interpolate(const Color& a, const Color& b, float t);

}  // namespace nql::doc
