/*
 * Prepares document gradients for the writers: picks one, sorts its stops, converts their colours
 * and chains them into GIMP segments. ggrGradientOf works on a sorted copy of the stops, so the
 * document's own order is untouched, and it turns ramp points in percent into places in 0..1
 * before it compares them.
 */
#include "host/io/gradient_export.h"

#include <algorithm>

namespace nql::io {

const doc::Gradient* gradientToExport(const doc::Document& document) {
    const doc::Fill& fill = document.currentStyle().fill;
    // A fill that is switched off, or whose gradient the document does not find, falls through to
    // the first gradient.
    if (const auto* gradientFill = std::get_if<doc::GradientFill>(&fill.color);
        fill.on && gradientFill) {
        if (const doc::Gradient* gradient = document.gradient(gradientFill->gradient))
            return gradient;
    }
    const auto all = gradientsOf(document);
    return all.empty() ? nullptr : all.front();
}

std::vector<const doc::Gradient*> gradientsOf(const doc::Document& document) {
    std::vector<const doc::Gradient*> gradients;
    for (size_t i = 0; i < document.gradientCount(); ++i) {
        if (const doc::Gradient* gradient = document.gradient(*document.gradientAt(i))) {
            gradients.push_back(gradient);
        }
    }
    return gradients;
}

paint::Rgba stopColor(const doc::GradientStop& stop) {
    // The one place the .ggr, .gpl and custom-property writers take a stop's colour from: its
    // opacity is the colour's alpha (a GIMP segment keeps alpha at both ends, CSS writes rgba()).
    paint::Rgba color = paint::toSrgb(stop.color);
    // Multiplied and not assigned, so an alpha the converted colour already has still counts: 0.5
    // at opacity 0.5 gives 0.25.
    color.a *= std::clamp(static_cast<double>(stop.opacity), 0.0, 1.0);
    return color;
}

std::vector<doc::GradientStop> stopsInRampOrder(const doc::Gradient& gradient) {
    std::vector<doc::GradientStop> stops = gradient.stops;
    // Stops at the same point keep their stored order, which decides the colour on each side of an
    // edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.rampPoint < b.rampPoint; });
    return stops;
}

namespace {

GgrColor ggrColor(const doc::GradientStop& stop) {
    const paint::Rgba c = stopColor(stop);
    return {c.r, c.g, c.b, c.a};
}

double positionOf(const doc::GradientStop& stop) {
    return std::clamp(static_cast<double>(stop.rampPoint) / 100, 0.0, 1.0);
}

GgrSegment segment(double left, double right, const GgrColor& from, const GgrColor& to,
                   double midPoint = 50) {
    GgrSegment s;
    s.left = left;
    s.right = right;
    // The midpoint is a percentage of the segment's own width: 25 between 0.2 and 0.6 gives 0.3.
    // The clamp keeps the middle inside the segment for percentages outside 0..100.
    s.middle = std::clamp(left + (right - left) * midPoint / 100, left, right);
    s.leftColor = from;
    s.rightColor = to;
    return s;
}

}  // namespace

GgrGradient ggrGradientOf(const doc::Gradient& gradient) {
    GgrGradient ggr;
    ggr.name = gradient.name;
    const std::vector<doc::GradientStop> stops = stopsInRampOrder(gradient);
    if (stops.empty()) {
        // Without stops the result is one fully transparent segment, so front() and back() below
        // are never called on an empty list.
        ggr.segments.push_back(segment(0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}));
        return ggr;
    }
    if (positionOf(stops.front()) > 0) {
        const GgrColor first = ggrColor(stops.front());
        ggr.segments.push_back(segment(0, positionOf(stops.front()), first, first));
    }
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const double left = positionOf(stops[i]), right = positionOf(stops[i + 1]);
        // Places are compared after clamping, so stops at 110 and 120 both lie at 1 and get no
        // segment between them.
        if (right <= left) continue;
        ggr.segments.push_back(
            segment(left, right, ggrColor(stops[i]), ggrColor(stops[i + 1]), stops[i].midPoint));
    }
    // A lone stop at 40 gets 0..0.4 from the padding above and 0.4..1 from here, both in its
    // colour.
    if (positionOf(stops.back()) < 1 || ggr.segments.empty()) {
        const GgrColor last = ggrColor(stops.back());
        ggr.segments.push_back(
            segment(positionOf(stops.back()) < 1 ? positionOf(stops.back()) : 0, 1, last, last));
    }
    return ggr;
}

}  // namespace nql::io
