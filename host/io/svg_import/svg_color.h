// Colour values of SVG and CSS: #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba(), hsl(), hsla(),
// the colour keywords and transparent, in sRGB with channels 0..1.
#pragma once

#include <optional>
#include <string_view>

namespace nql::io::svg {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Nothing when the text is not a colour. Keywords and function names are read in any case;
// an ICC colour after the sRGB one is ignored, as the sRGB one is its fallback.
std::optional<Rgba> parseColor(std::string_view text);

// One of the colour keywords, given in lower case.
std::optional<Rgba> namedColor(std::string_view lowerCaseName);

std::string_view trimmed(std::string_view text);

}  // namespace nql::io::svg
