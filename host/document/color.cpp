/*
 * Makes, checks and mixes colours by visiting the variant that holds them. Mixing hands both
 * colours and the limited fraction to one visitor, which picks its overload from the pair of
 * kinds; checking uses a second visitor with one overload for each kind. Both work on values alone
 * and keep no state between calls.
 */
#include "host/document/color.h"

#include <algorithm>
#include <cmath>

namespace nql::doc {
namespace {

float mix(float a, float b, float t) {
    // std::lerp gives exactly a at t = 0 and exactly b at t = 1, so the ends of a blend carry no
    // rounding error.
    return std::lerp(a, b, t);
}

Point mix(Point a, Point b, float t) {
    return {mix(a.x, b.x, t), mix(a.y, b.y, t)};
}

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

struct Blend {
    float t;

    // Catches the pairs of different kinds. For two colours of the same kind the plain overloads
    // below match equally well, and C++ then prefers a non-template. At t = 0.5 the second colour
    // is taken.
    template <class A, class B>
    Color operator()(const A& a, const B& b) const {
        if (t < 0.5f) return a;
        return b;
    }
    Color operator()(const NoColor&, const NoColor&) const { return NoColor{}; }
    Color operator()(const GrayColor& a, const GrayColor& b) const {
        return GrayColor{mix(a.gray, b.gray, t)};
    }
    Color operator()(const CmykColor& a, const CmykColor& b) const {
        return CmykColor{mix(a.cyan, b.cyan, t), mix(a.magenta, b.magenta, t),
                         mix(a.yellow, b.yellow, t), mix(a.black, b.black, t)};
    }
    Color operator()(const RgbColor& a, const RgbColor& b) const {
        return RgbColor{mix(a.red, b.red, t), mix(a.green, b.green, t), mix(a.blue, b.blue, t)};
    }
    Color operator()(const CustomColor& a, const CustomColor& b) const {
        if (a.name != b.name) return t < 0.5f ? a : b;
        return CustomColor{a.name, mix(a.tint, b.tint, t)};
    }
    Color operator()(const GradientFill& a, const GradientFill& b) const {
        GradientFill result;
        // A handle cannot be mixed, so it switches at the middle while the reals around it change
        // smoothly: at t = 0.25 the fill still uses a's gradient, with its origin a quarter of the
        // way to b's.
        result.gradient = t < 0.5f ? a.gradient : b.gradient;
        result.origin = mix(a.origin, b.origin, t);
        result.angle = mix(a.angle, b.angle, t);
        result.length = mix(a.length, b.length, t);
        for (size_t i = 0; i < result.matrix.size(); ++i)
            result.matrix[i] = mix(a.matrix[i], b.matrix[i], t);
        result.hiliteAngle = mix(a.hiliteAngle, b.hiliteAngle, t);
        result.hiliteLength = mix(a.hiliteLength, b.hiliteLength, t);
        return result;
    }
};

struct Finite {
    bool operator()(const NoColor&) const { return true; }
    bool operator()(const GrayColor& c) const { return std::isfinite(c.gray); }
    bool operator()(const CmykColor& c) const {
        return std::isfinite(c.cyan) && std::isfinite(c.magenta) && std::isfinite(c.yellow) &&
               std::isfinite(c.black);
    }
    bool operator()(const RgbColor& c) const {
        return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue);
    }
    bool operator()(const CustomColor& c) const { return std::isfinite(c.tint); }
    bool operator()(const GradientFill& c) const {
        return finite(c.origin) && std::isfinite(c.angle) && std::isfinite(c.length) &&
               std::all_of(c.matrix.begin(), c.matrix.end(),
                           [](float v) { return std::isfinite(v); }) &&
               std::isfinite(c.hiliteAngle) && std::isfinite(c.hiliteLength);
    }
};

}  // namespace

// The kinds count in opposite directions: gray and CMYK measure ink, so white is 0 there, while
// RGB measures light, so white is 1 in each channel. RGB is handled after the switch, which also
// gives a value outside the enum a result.
Color whiteIn(ColorModel model) {
    switch (model) {
        case ColorModel::gray:
            return GrayColor{0};
        case ColorModel::cmyk:
            return CmykColor{0, 0, 0, 0};
        case ColorModel::rgb:
            break;
    }
    return RgbColor{1, 1, 1};
}

Color blackIn(ColorModel model) {
    switch (model) {
        case ColorModel::gray:
            return GrayColor{1};
        case ColorModel::cmyk:
            return CmykColor{0, 0, 0, 1};
        case ColorModel::rgb:
            break;
    }
    return RgbColor{0, 0, 0};
}

bool isFinite(const Color& color) {
    return std::visit(Finite{}, color);
}

Color interpolate(const Color& a, const Color& b, float t) {
    // NaN is refused too: it would spread into every channel.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    // Past this point t is a number in 0..1, which the visitor relies on and does not check again.
    return std::visit(Blend{t}, a, b);
}

}  // namespace nql::doc
