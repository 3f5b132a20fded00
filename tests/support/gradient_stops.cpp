/*
 * Builds gradient stops as plain aggregates, in the order ramp point, midpoint, colour, and takes
 * a colour apart again into a list of floats so that a test can compare channels without knowing
 * the colour model.
 */
#include "tests/support/gradient_stops.h"

#include <variant>

namespace nql::testing {

doc::GradientStop rgbStop(float rampPoint, float r, float g, float b, float midPoint) {
    return {rampPoint, midPoint, doc::RgbColor{r, g, b}};
}

doc::GradientStop cmykStop(float rampPoint, float c, float m, float y, float k, float midPoint) {
    return {rampPoint, midPoint, doc::CmykColor{c, m, y, k}};
}

doc::GradientStop grayStop(float rampPoint, float gray, float midPoint) {
    return {rampPoint, midPoint, doc::GrayColor{gray}};
}

// Takes no midpoint, unlike its siblings: it is fixed at 50, the default the others declare.
doc::GradientStop customStop(float rampPoint, const std::string& ink, float tint) {
    return {rampPoint, 50, doc::CustomColor{ink, tint}};
}

// Tries the colour models in turn; a colour of another kind gives an empty list.
std::vector<float> channelsOf(const doc::Color& color) {
    if (const auto* rgb = std::get_if<doc::RgbColor>(&color))
        return {rgb->red, rgb->green, rgb->blue};
    if (const auto* cmyk = std::get_if<doc::CmykColor>(&color)) {
        return {cmyk->cyan, cmyk->magenta, cmyk->yellow, cmyk->black};
    }
    if (const auto* gray = std::get_if<doc::GrayColor>(&color)) return {gray->gray};
    if (const auto* custom = std::get_if<doc::CustomColor>(&color)) return {custom->tint};
    return {};
}

}  // namespace nql::testing
