// Lengths of SVG attributes in user units: absolute units at 96 user units to the inch, em and
// ex at the default font size of 16, percentages of a base the caller gives.
#pragma once

#include <optional>
#include <string_view>

namespace nql::io::svg {

// What a percentage counts from: the viewport's width, height, or its diagonal over the square
// root of 2, as SVG sizes radii.
enum class Axis { x, y, diagonal };

struct Viewport {
    double width = 100;
    double height = 100;
    double base(Axis axis) const;
};

// The whole text as a length; nothing when it is not one.
std::optional<double> parseLength(std::string_view text, double percentBase);

}  // namespace nql::io::svg
