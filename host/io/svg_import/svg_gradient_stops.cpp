#include "host/io/svg_import/svg_gradient_stops.h"

#include <cmath>

namespace nql::io::svg {

namespace {

// Colours written as 8-bit channels: the mix of two rounded ones may be one step off.
constexpr double kChannelTolerance = 1.0 / 255 + 1e-9;

bool isEvenMix(const Rgba& middle, const Rgba& a, const Rgba& b) {
    return std::abs(middle.r - (a.r + b.r) / 2) <= kChannelTolerance &&
           std::abs(middle.g - (a.g + b.g) / 2) <= kChannelTolerance &&
           std::abs(middle.b - (a.b + b.b) / 2) <= kChannelTolerance &&
           std::abs(middle.a - (a.a + b.a) / 2) <= kChannelTolerance && !(a == b);
}

doc::GradientStop documentStop(const SvgStop& stop) {
    return {static_cast<float>(stop.offset * 100), 50,
            doc::RgbColor{static_cast<float>(stop.color.r), static_cast<float>(stop.color.g),
                          static_cast<float>(stop.color.b)},
            static_cast<float>(stop.color.a)};
}

}  // namespace

std::vector<doc::GradientStop> documentStops(const std::vector<SvgStop>& stops) {
    std::vector<doc::GradientStop> result;
    const SvgStop* previous = nullptr;  // the last stop kept
    for (size_t i = 0; i < stops.size(); ++i) {
        const SvgStop& stop = stops[i];
        // Only a stop right after a kept one can be a midpoint's; each pair has one midpoint.
        if (i > 0 && previous == &stops[i - 1] && i + 1 < stops.size()) {
            const SvgStop& next = stops[i + 1];
            const double span = next.offset - previous->offset;
            const double fraction = span > 0 ? (stop.offset - previous->offset) / span : 0;
            if (fraction >= doc::minMidPoint / 100 && fraction <= doc::maxMidPoint / 100 &&
                std::abs(fraction - 0.5) > 1e-6 &&
                isEvenMix(stop.color, previous->color, next.color)) {
                result.back().midPoint = static_cast<float>(fraction * 100);
                continue;
            }
        }
        result.push_back(documentStop(stop));
        previous = &stop;
    }
    return result;
}

}  // namespace nql::io::svg
