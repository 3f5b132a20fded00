#include "host/document/gradient.h"

#include <algorithm>

namespace nql::doc {

GradientStop limitedStop(GradientStop stop) {
    stop.midPoint = std::clamp(stop.midPoint, minMidPoint, maxMidPoint);
    stop.rampPoint = std::clamp(stop.rampPoint, minRampPoint, maxRampPoint);
    stop.opacity = std::clamp(stop.opacity, 0.0f, 1.0f);
    return stop;
}

float opacityAt(const std::vector<GradientStop>& stops, float rampPoint) {
    // The last stop at or below the ramp point and the first above it.
    const GradientStop* before = nullptr;
    const GradientStop* after = nullptr;
    auto byRamp = [](const GradientStop& a, const GradientStop& b) {
        return a.rampPoint < b.rampPoint;
    };
    if (std::is_sorted(stops.begin(), stops.end(), byRamp)) {
        // As the builders insert them: after one cheap pass that checks the order, found by
        // halving (a builder asks once for each stop it adds to a gradient of hundreds).
        const auto above = std::upper_bound(
            stops.begin(), stops.end(), rampPoint,
            [](float point, const GradientStop& stop) { return point < stop.rampPoint; });
        if (above != stops.end()) after = &*above;
        if (above != stops.begin()) before = &*(above - 1);
    } else {
        for (const GradientStop& stop : stops) {
            if (stop.rampPoint <= rampPoint && (!before || stop.rampPoint >= before->rampPoint)) {
                before = &stop;
            }
            if (stop.rampPoint > rampPoint && (!after || stop.rampPoint < after->rampPoint)) {
                after = &stop;
            }
        }
    }
    if (!before) return after ? after->opacity : 1;
    if (!after) return before->opacity;
    const double t = (rampPoint - before->rampPoint) / (after->rampPoint - before->rampPoint);
    const double middle = std::clamp<double>(before->midPoint, minMidPoint, maxMidPoint) / 100;
    const double mix = t <= middle ? 0.5 * t / middle : 0.5 + 0.5 * (t - middle) / (1 - middle);
    return static_cast<float>(before->opacity + (after->opacity - before->opacity) * mix);
}

}  // namespace nql::doc
