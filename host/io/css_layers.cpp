/*
 * Translates paint layers into CSS text. cssBackground walks the fills from the bottom and asks
 * cssImage for each; that resolves the stops and passes them to linearImage or radialImage, which
 * express the gradient's placement in the element's own coordinates. An empty string means that
 * nothing is painted, and callers skip it. The approximated flag is only ever raised, so one
 * variable can gather the answer over many layers.
 */
#include "host/io/css_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace nql::io {

namespace {

struct Affine {
    double a, b, c, d, e, f;  // x' = a x + c y + e, y' = b x + d y + f
};

Affine affineOf(const doc::Matrix& m) {
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

struct Xy {
    double x, y;
};

Xy applied(const Affine& m, double x, double y) {
    return {m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f};
}

// The inverse of a matrix the placement already found invertible.
Affine inverted(const Affine& m) {
    // The determinant must not be zero. Scaling by 2 and moving by 10 in x inverts to scaling by
    // 0.5 and moving by -5.
    const double det = m.a * m.d - m.b * m.c;
    return {m.d / det,
            -m.b / det,
            -m.c / det,
            m.a / det,
            (m.c * m.f - m.d * m.e) / det,
            (m.b * m.e - m.a * m.f) / det};
}

// `percentOf` places a ramp offset on the CSS gradient's own scale.
template <class PercentOf>
std::string stopList(const std::vector<paint::ColorStop>& stops, double opacity,
                     PercentOf percentOf) {
    // Each entry starts with a comma, so the caller must already have written an angle or a shape.
    std::string list;
    for (const paint::ColorStop& stop : stops) {
        list +=
            ", " + cssColor(stop.color, opacity) + " " + cssNumber(percentOf(stop.offset)) + "%";
    }
    return list;
}

std::string linearImage(const paint::GradientPlacement& placement, const CssBox& box,
                        double opacity, const std::vector<paint::ColorStop>& stops) {
    const Affine toGradient = inverted(affineOf(placement.matrix));
    const double sx = placement.start.x, sy = placement.start.y;
    const double vx = placement.end.x - sx, vy = placement.end.y - sy;
    const double length2 = vx * vx + vy * vy;
    // The ramp offset at the element's point (u, v): affine, so three points give it all.
    auto offsetAt = [&](double u, double v) {
        // The subtraction of v turns the element's downward y into the artwork's upward y before
        // the point is taken back into gradient space.
        const Xy q = applied(toGradient, box.left + u, box.top - v);
        return ((q.x - sx) * vx + (q.y - sy) * vy) / length2;
    };
    const double t0 = offsetAt(0, 0), gu = offsetAt(1, 0) - t0, gv = offsetAt(0, 1) - t0;
    const double g = std::hypot(gu, gv);
    // Start and end may coincide, which makes the offsets above NaN; the negated comparisons catch
    // that as well as zero. The whole box then takes the last stop's colour, so stops must not be
    // empty.
    if (!(length2 > 0) || !(g > 0)) {
        return "linear-gradient(" + cssColor(stops.back().color, opacity) + ", " +
               cssColor(stops.back().color, opacity) + ")";
    }
    // CSS's gradient line runs through the box's centre along the angle (clockwise from up),
    // long enough to reach the corners.
    const double dx = gu / g, dy = gv / g;
    // CSS measures from up, clockwise, while dy grows downwards: a ramp to the right (1, 0) gives
    // 90 degrees, and one straight down (0, 1) gives 180.
    const double angle = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    const double line = std::abs(box.width * dx) + std::abs(box.height * dy);
    // A box without extent along the ramp would make the scale below divide by zero, so the layer
    // is dropped instead.
    if (!(line > 0)) return "";
    const double centre = box.width / 2 * dx + box.height / 2 * dy;
    // Offset t lies at (t - from) * scale percent of that line.
    const double from = t0 + g * (centre - line / 2), scale = 100 / (g * line);
    return "linear-gradient(" + cssNumber(angle) + "deg" +
           stopList(stops, opacity, [&](double t) { return (t - from) * scale; }) + ")";
}

std::string radialImage(const paint::GradientPlacement& placement, const CssBox& box,
                        double opacity, const std::vector<paint::ColorStop>& stops,
                        bool& approximated) {
    const Affine m = affineOf(placement.matrix);
    const Xy centre = applied(m, placement.center.x, placement.center.y);
    constexpr double kEps = 1e-6;
    // True when the matrix only turns, mirrors, moves or scales evenly, so that a circle stays a
    // circle. The first case is without mirroring, the second with it.
    const bool similar = (std::abs(m.a - m.d) < kEps && std::abs(m.b + m.c) < kEps) ||
                         (std::abs(m.a + m.d) < kEps && std::abs(m.b - m.c) < kEps);
    const bool upright = std::abs(m.b) < kEps && std::abs(m.c) < kEps;
    double rx = placement.radius, ry = placement.radius;
    if (upright) {
        // A radius of 10 with a = 2 and d = -3 gives 20 by 30; the signs only mirror the ellipse.
        rx *= std::abs(m.a), ry *= std::abs(m.d);
    } else {
        // The root of the determinant gives the circle with the same area as the true ellipse. For
        // a similar matrix that is the exact result, otherwise an approximation.
        rx = ry = placement.radius * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
        approximated = approximated || !similar;
    }
    // Stops are drawn about the centre alone, so a focal point further off than a thousandth of
    // the radius (at least 0.001 units) raises the flag.
    if (std::hypot(placement.focal.x - placement.center.x, placement.focal.y - placement.center.y) >
        1e-3 * std::max(1.0f, placement.radius)) {
        approximated = true;
    }
    if (!(rx > 0) || !(ry > 0)) {
        return "linear-gradient(" + cssColor(stops.back().color, opacity) + ", " +
               cssColor(stops.back().color, opacity) + ")";
    }
    return "radial-gradient(ellipse " + cssNumber(rx) + "px " + cssNumber(ry) + "px at " +
           cssNumber(centre.x - box.left) + "px " + cssNumber(box.top - centre.y) + "px" +
           stopList(stops, opacity, [](double t) { return t * 100; }) + ")";
}

}  // namespace

CssBox cssBoxOf(const doc::Path& path, double grow) {
    const paint::Box bounds = paint::boundsOf(path);
    return {bounds.left - grow, bounds.top + grow, bounds.width() + 2 * grow,
            bounds.height() + 2 * grow};
}

std::string cssNumber(double value) {
    // Infinity and NaN have no plain CSS number form, so they are written as 0.
    if (!std::isfinite(value)) value = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // The format always writes a decimal point, so trimming zeros cannot eat into the whole part:
    // "100.0000" becomes "100." and then "100". A tiny negative value ends as "-0" and is written
    // as "0".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string cssColor(const paint::Rgba& color, double opacity) {
    auto byte = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    const double alpha = std::clamp(color.a * opacity, 0.0, 1.0);
    char text[48];
    // The test uses the combined alpha, so an opaque colour in a half-transparent layer takes the
    // rgba form with 0.5.
    if (alpha >= 1) {
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(color.r), byte(color.g),
                      byte(color.b));
        return text;
    }
    std::snprintf(text, sizeof text, "rgba(%d, %d, %d, ", byte(color.r), byte(color.g),
                  byte(color.b));
    return text + cssNumber(alpha) + ")";
}

bool paintsSomething(const paint::PaintLayer& layer) {
    if (!layer.gradient) return paint::toSrgb(layer.color).a > 0;
    return layer.gradient->gradient != nullptr && !layer.gradient->gradient->stops.empty();
}

std::string cssImage(const paint::PaintLayer& layer, const CssBox& box, bool& approximated) {
    const double opacity = std::clamp(static_cast<double>(layer.opacity), 0.0, 1.0);
    if (!layer.gradient) {
        const paint::Rgba color = paint::toSrgb(layer.color);
        if (color.a == 0) return "";
        const std::string css = cssColor(color, opacity);
        return "linear-gradient(" + css + ", " + css + ")";
    }
    const paint::GradientPlacement& placement = *layer.gradient;
    if (placement.gradient == nullptr) return "";
    const std::vector<paint::ColorStop> stops = paint::renderStops(*placement.gradient);
    if (stops.empty()) return "";
    return placement.radial ? radialImage(placement, box, opacity, stops, approximated)
                            : linearImage(placement, box, opacity, stops);
}

std::string cssBackground(const std::vector<const paint::PaintLayer*>& bottomFirst,
                          const CssBox& box, bool& approximated) {
    std::string images, modes;
    bool bottom = true;
    for (const paint::PaintLayer* layer : bottomFirst) {
        const std::string image = cssImage(*layer, box, approximated);
        if (image.empty()) continue;
        // CSS lists the top layer first.
        images = image + (images.empty() ? "" : ",\n    " + images);
        const std::string_view mode = bottom ? "normal" : doc::cssName(layer->blendMode);
        modes = std::string(mode) + (modes.empty() ? "" : ", " + modes);
        // Cleared only once an image was written, so if the lowest layers paint nothing, the first
        // one that does still gets "normal".
        bottom = false;
    }
    if (images.empty()) return "";
    return "background-image:\n    " + images + ";\n  background-blend-mode: " + modes + ";\n";
}

std::string cssPathData(const doc::Path& path, const CssBox& box) {
    const auto& segments = path.segments;
    if (segments.empty()) return "";
    auto point = [&](const doc::Point& p) {
        return cssNumber(p.x - box.left) + " " + cssNumber(box.top - p.y);
    };
    std::string d = "M" + point(segments[0].p);
    auto curve = [&](const doc::Segment& from, const doc::Segment& to) {
        // A segment's curve leaves by the out control of its start and arrives by the in control
        // of its end; corners go through the same form.
        d += " C" + point(from.out) + " " + point(to.in) + " " + point(to.p);
    };
    for (size_t i = 1; i < segments.size(); ++i) curve(segments[i - 1], segments[i]);
    if (path.closed) {
        // Z alone would close with a straight line, so the last curve back to the first anchor is
        // written out before it.
        curve(segments.back(), segments.front());
        d += " Z";
    }
    return d;
}

}  // namespace nql::io
