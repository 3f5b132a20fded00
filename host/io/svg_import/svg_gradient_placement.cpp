/*
 * Works out where an SVG gradient lies and writes it as a document gradient fill. placeGradient
 * builds the map from gradient space to artwork, reads the geometry attributes with their
 * defaults, returns early where there is nothing to place, and carries the points through the map
 * where its shape allows. Values stay doubles until the fill is written, and the range check then
 * runs on the floats. The caller must look at the kind before the fill, which can be partly
 * written when the kind is nothing.
 */
#include "host/io/svg_import/svg_gradient_placement.h"

#include <cmath>
#include <numbers>
#include <string>

namespace nql::io::svg {

namespace {

double degrees(Vec v) {
    return std::atan2(v.y, v.x) * 180 / std::numbers::pi;
}

// The geometry attribute in gradient units: object units count a percentage as a fraction.
double geometryValue(const SvgGradient& gradient, const char* name, const char* fallback, Axis axis,
                     const Viewport& viewport, Warnings& warnings) {
    const auto written = gradient.geometry.find(name);
    const std::string_view text = written != gradient.geometry.end() ? written->second : fallback;
    const double base = gradient.objectBoundingBox ? 1 : viewport.base(axis);
    if (const auto value = parseLength(text, base)) return *value;
    warnings.add("gradient geometry", "gradient '" + gradient.id + "': " + name + "=\"" +
                                          std::string(text.substr(0, 40)) + "\" cannot be read; " +
                                          fallback + " is used");
    // The fallback must be a length that parseLength can read, as the result is used without a
    // test; the callers pass literals such as "50%".
    return *parseLength(fallback, base);
}

// Entries within rounding of the identity are the identity, so that no stray matrix is written.
Affine snapped(const Affine& m) {
    // The moves are coordinates and carry larger rounding errors, so their tolerance is wider: e =
    // 5e-7 still counts as 0, while a = 1 + 5e-7 does not count as 1.
    const double tolerance = 1e-9;
    const double moveTolerance = 1e-6 * (1 + std::abs(m.e) + std::abs(m.f));
    if (std::abs(m.a - 1) < tolerance && std::abs(m.b) < tolerance && std::abs(m.c) < tolerance &&
        std::abs(m.d - 1) < tolerance && std::abs(m.e) < moveTolerance &&
        std::abs(m.f) < moveTolerance) {
        return Affine{};
    }
    return m;
}

bool fitsFloat(double v) {
    return std::isfinite(v) && std::abs(v) < 1e30;
}

}  // namespace

GradientPaint placeGradient(const SvgGradient& gradient, const std::optional<Bounds>& userBounds,
                            const Affine& toArtwork, const Viewport& viewport, Warnings& warnings) {
    GradientPaint paint;
    Affine p = toArtwork;
    if (gradient.objectBoundingBox) {
        // The negated comparisons also turn away a NaN size. A box without width or height would
        // make the map below singular.
        if (!userBounds || !(userBounds->width() > 0) || !(userBounds->height() > 0)) return paint;
        // The unit square goes to the box first, then through toArtwork: with a box 200 by 100 at
        // (10, 20), the point (0.5, 0.5) becomes (110, 70).
        p = p * Affine{userBounds->width(), 0, 0, userBounds->height(), userBounds->left,
                       userBounds->top};
    }
    const Affine& g = gradient.transform;
    // The inverse further down divides by the determinant of P, so it must not be 0 from here on.
    if (g.determinant() == 0 || p.determinant() == 0) return paint;

    auto value = [&](const char* name, const char* fallback, Axis axis) {
        return geometryValue(gradient, name, fallback, axis, viewport, warnings);
    };
    Vec start, end, center, focal;
    double radius = 0;
    if (gradient.radial) {
        center = {value("cx", "50%", Axis::x), value("cy", "50%", Axis::y)};
        radius = value("r", "50%", Axis::diagonal);
        focal = center;
        // An absent fx or fy follows the centre as read, not the 50% default, so each is read only
        // when written.
        if (gradient.geometry.contains("fx")) focal.x = value("fx", "50%", Axis::x);
        if (gradient.geometry.contains("fy")) focal.y = value("fy", "50%", Axis::y);
        if (value("fr", "0%", Axis::diagonal) != 0) {
            warnings.add("fr", "gradient '" + gradient.id + "': the focal radius fr is not kept");
        }
        if (radius < 0) {
            warnings.add("negative r",
                         "gradient '" + gradient.id + "' has a negative radius; it paints nothing");
            return paint;
        }
        if (radius == 0) {
            paint.kind = GradientPaint::lastStopColor;
            return paint;
        }
    } else {
        start = {value("x1", "0%", Axis::x), value("y1", "0%", Axis::y)};
        end = {value("x2", "100%", Axis::x), value("y2", "0%", Axis::y)};
        if (start == end) {
            paint.kind = GradientPaint::lastStopColor;
            return paint;
        }
    }

    Affine matrix = p * g;
    if (p.isSimilarity()) {
        start = p.apply(start);
        end = p.apply(end);
        center = p.apply(center);
        focal = p.apply(focal);
        radius *= p.meanScale();
        // The points have already been through P, so P^-1 takes them back before G acts, and P
        // brings them to artwork again. Without a transform only rounding separates the product
        // from the identity, and snapped removes it.
        matrix = snapped(p * g * p.inverse());
    }
    doc::GradientFill& fill = paint.fill;
    if (gradient.radial) {
        fill.origin = {static_cast<float>(center.x), static_cast<float>(center.y)};
        fill.length = static_cast<float>(radius);
        const Vec offset = focal - center;
        const double distance = std::hypot(offset.x, offset.y);
        // Focus, centre and radius are in the same space here, so the ratio is the file's own: a
        // focus 10 from the centre with a radius of 40 gives 0.25.
        if (distance > 0) {
            fill.hiliteAngle = static_cast<float>(degrees(offset));
            fill.hiliteLength = static_cast<float>(distance / radius);
        }
    } else {
        const Vec direction = end - start;
        fill.origin = {static_cast<float>(start.x), static_cast<float>(start.y)};
        fill.angle = static_cast<float>(degrees(direction));
        fill.length = static_cast<float>(std::hypot(direction.x, direction.y));
    }
    fill.matrix = {static_cast<float>(matrix.a), static_cast<float>(matrix.b),
                   static_cast<float>(matrix.c), static_cast<float>(matrix.d),
                   static_cast<float>(matrix.e), static_cast<float>(matrix.f)};
    bool finite = fitsFloat(fill.origin.x) && fitsFloat(fill.origin.y) && fitsFloat(fill.length) &&
                  fitsFloat(fill.hiliteLength);
    for (float entry : fill.matrix) finite = finite && fitsFloat(entry);
    if (!finite) {
        warnings.add("gradient range",
                     "gradient '" + gradient.id + "' lies out of range; it paints nothing");
        return paint;
    }
    paint.kind = GradientPaint::placed;
    return paint;
}

}  // namespace nql::io::svg
