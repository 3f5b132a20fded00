/*
 * Limits the numbers of a gradient stop to their ranges and works out the opacity that a list of
 * stops shows at a ramp point. The lookup picks the stop before and the stop after the point, and
 * one shared helper mixes the two. Lists in ramp order are searched by halving, others by a scan
 * that picks the same pair. The lists are only read, never sorted.
 */
#include "host/document/gradient.h"

#include <algorithm>

namespace nql::doc {

GradientStop limitedStop(GradientStop stop) {
    stop.midPoint = std::clamp(stop.midPoint, minMidPoint, maxMidPoint);
    stop.rampPoint = std::clamp(stop.rampPoint, minRampPoint, maxRampPoint);
    stop.opacity = std::clamp(stop.opacity, 0.0f, 1.0f);
    return stop;
}

namespace {

// The comparison is strict, so stops sharing a ramp point still count as in order.
bool byRamp(const GradientStop& a, const GradientStop& b) {
    return a.rampPoint < b.rampPoint;
}

// Mixed between the stop before and the stop after, as drawn.
float opacityBetween(const GradientStop* before, const GradientStop* after, float rampPoint) {
    // With no stops at all the result is fully opaque.
    if (!before) return after ? after->opacity : 1;
    if (!after) return before->opacity;
    // The divisor cannot be zero: `before` lies at or below the ramp point and `after` strictly
    // above it.
    const double t = (rampPoint - before->rampPoint) / (after->rampPoint - before->rampPoint);
    // Limiting the midpoint again keeps both `middle` and `1 - middle` away from zero, even for a
    // stop that never went through limitedStop.
    const double middle = std::clamp<double>(before->midPoint, minMidPoint, maxMidPoint) / 100;
    // Two straight pieces meet at half mixed. With stops at 0 and 100, midpoint 25 and opacities 0
    // and 1, point 25 gives 0.5 and point 40 gives 0.5 + 0.5 * 0.15 / 0.75 = 0.6.
    const double mix = t <= middle ? 0.5 * t / middle : 0.5 + 0.5 * (t - middle) / (1 - middle);
    return static_cast<float>(before->opacity + (after->opacity - before->opacity) * mix);
}

}  // namespace

bool inRampOrder(const std::vector<GradientStop>& stops) {
    return std::is_sorted(stops.begin(), stops.end(), byRamp);
}

float opacityAtInRampOrder(const std::vector<GradientStop>& stops, float rampPoint) {
    // The last stop at or below the ramp point and the first above it.
    const auto above = std::upper_bound(
        stops.begin(), stops.end(), rampPoint,
        [](float point, const GradientStop& stop) { return point < stop.rampPoint; });
    return opacityBetween(above != stops.begin() ? &*(above - 1) : nullptr,
                          above != stops.end() ? &*above : nullptr, rampPoint);
}

float opacityAt(const std::vector<GradientStop>& stops, float rampPoint) {
    if (inRampOrder(stops)) return opacityAtInRampOrder(stops, rampPoint);
    // The last stop at or below the ramp point and the first above it.
    const GradientStop* before = nullptr;
    const GradientStop* after = nullptr;
    for (const GradientStop& stop : stops) {
        // Among stops at the same ramp point `>=` takes the last and the `<` below takes the
        // first, the same pair that upper_bound finds in an ordered list.
        if (stop.rampPoint <= rampPoint && (!before || stop.rampPoint >= before->rampPoint)) {
            before = &stop;
        }
        if (stop.rampPoint > rampPoint && (!after || stop.rampPoint < after->rampPoint)) {
            after = &stop;
        }
    }
    return opacityBetween(before, after, rampPoint);
}

}  // namespace nql::doc
