/*
 * Tests whether the real numbers of a paint style are finite, and blends two styles.
 */
#include "host/document/paint_style.h"

#include <algorithm>
#include <cmath>

namespace nql::doc {

bool isFinite(const PaintStyle& style) {
    return isFinite(style.fill.color) && isFinite(style.stroke.color) &&
           std::isfinite(style.stroke.width);
}

PaintStyle interpolate(const PaintStyle& a, const PaintStyle& b, float t) {
    // NaN is caught first because clamp would pass it on; it counts as 0.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    // At exactly 0.5 the switches come from b.
    const PaintStyle& nearer = t < 0.5f ? a : b;
    PaintStyle result;
    result.fill.on = nearer.fill.on;
    result.fill.color = interpolate(a.fill.color, b.fill.color, t);
    result.stroke.on = nearer.stroke.on;
    result.stroke.color = interpolate(a.stroke.color, b.stroke.color, t);
    result.stroke.width = std::lerp(a.stroke.width, b.stroke.width, t);
    return result;
}

}  // namespace nql::doc
