#include "host/io/json_reals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace nql::io {

nlohmann::ordered_json realToJson(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    // The JSON library keeps doubles; reading takes the double back to a float, so the double
    // written must be one that comes back as exactly this float.
    if (static_cast<float>(shortest) != value) shortest = value;
    return shortest;
}

std::optional<float> realFromNumber(double number) {
    // Numbers up to half a unit past the largest float still round to it.
    constexpr double largest = std::numeric_limits<float>::max();
    const double limit = largest + std::ldexp(1.0, 103);
    if (!std::isfinite(number) || std::fabs(number) >= limit) return std::nullopt;
    return static_cast<float>(std::clamp(number, -largest, largest));
}

}  // namespace nql::io
