/*
 * Turns the attributes of one shape element into subpaths of cubic anchors, and measures such
 * subpaths. outlineOf picks a branch by element name: path data goes to parsePathData, point lists
 * to points, and the other shapes read their numbers through one Lengths object before building
 * anchors. Each anchor holds its position, then its incoming and outgoing handle; a handle equal
 * to the position makes that end straight. Errors do not stop the work: the outline carries
 * whatever could be built together with a problem text. boundsOf works on the finished subpaths
 * alone and needs no element.
 */
#include "host/io/svg_import/svg_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/io/svg_import/svg_number_reader.h"
#include "host/io/svg_import/svg_path_data.h"

namespace nql::io::svg {

namespace {

// The control-point distance of a quarter ellipse drawn as one cubic curve, per unit radius.
constexpr double kKappa = 0.55228474983079339840;

// Reads the lengths of one element and gathers what went wrong. Only the first problem is kept, so
// the order of the calls decides which one is reported. It holds references, so the element and
// viewport must outlive it.
struct Lengths {
    const pugi::xml_node& element;
    const Viewport& viewport;
    std::optional<std::string> problem;

    // The attribute as a length, `fallback` when it is absent; a value that is not a length is
    // a problem and counts as `fallback`.
    double get(const char* name, Axis axis, double fallback = 0) {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute) return fallback;
        const auto value = parseLength(attribute.value(), viewport.base(axis));
        if (!value) {
            note(std::string(name) + "=\"" + clipped(attribute.value()) + "\" is not a length");
            return fallback;
        }
        return *value;
    }
    // Tells an absent or "auto" attribute (none) from a given one, which lets the caller derive a
    // missing radius from the other radius.
    std::optional<double> optional(const char* name, Axis axis) {
        const pugi::xml_attribute attribute = element.attribute(name);
        if (!attribute || std::string_view(attribute.value()) == "auto") return std::nullopt;
        return get(name, axis);
    }
    void note(std::string text) {
        if (!problem) problem = std::move(text);
    }
    static std::string clipped(std::string_view text) {
        return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "...";
    }
};

// Starts at the rightmost point and goes through the bottom (larger y), left and top, one quarter
// per curve. The handles lie along the tangent: with rx = 10 the bottom anchor's handles reach
// about 5.52 to either side.
Subpath ellipse(Vec c, double rx, double ry) {
    const double kx = kKappa * rx, ky = kKappa * ry;
    Subpath subpath;
    subpath.closed = true;
    subpath.anchors = {
        {{c.x + rx, c.y}, {c.x + rx, c.y - ky}, {c.x + rx, c.y + ky}},
        {{c.x, c.y + ry}, {c.x + kx, c.y + ry}, {c.x - kx, c.y + ry}},
        {{c.x - rx, c.y}, {c.x - rx, c.y + ky}, {c.x - rx, c.y - ky}},
        {{c.x, c.y - ry}, {c.x - kx, c.y - ry}, {c.x + kx, c.y - ry}},
    };
    return subpath;
}

Subpath rectangle(double x, double y, double w, double h, double rx, double ry) {
    Subpath subpath;
    subpath.closed = true;
    if (rx <= 0 || ry <= 0) {
        for (Vec p : {Vec{x, y}, Vec{x + w, y}, Vec{x + w, y + h}, Vec{x, y + h}}) {
            subpath.anchors.push_back({p, p, p});
        }
        return subpath;
    }
    const double kx = kKappa * rx, ky = kKappa * ry;
    const double r = x + w, b = y + h;
    // Two anchors per corner, beginning after the top left one and going right along the top. The
    // handle facing the corner is pulled towards it by kx or ky, while the one facing the straight
    // side stays on the anchor. With rx = w / 2 the two top anchors coincide and the side between
    // them has no length.
    subpath.anchors = {
        {{x + rx, y}, {x + rx - kx, y}, {x + rx, y}}, {{r - rx, y}, {r - rx, y}, {r - rx + kx, y}},
        {{r, y + ry}, {r, y + ry - ky}, {r, y + ry}}, {{r, b - ry}, {r, b - ry}, {r, b - ry + ky}},
        {{r - rx, b}, {r - rx + kx, b}, {r - rx, b}}, {{x + rx, b}, {x + rx, b}, {x + rx - kx, b}},
        {{x, b - ry}, {x, b - ry + ky}, {x, b - ry}}, {{x, y + ry}, {x, y + ry}, {x, y + ry - ky}},
    };
    return subpath;
}

Outline points(const pugi::xml_node& element, bool closed, size_t maxAnchors) {
    Outline outline;
    Subpath subpath;
    subpath.closed = closed;
    NumberReader reader(element.attribute("points").value());
    while (!reader.atEnd()) {
        const auto x = reader.number();
        reader.skipSeparator();
        const auto y = x ? reader.number() : std::nullopt;
        // An odd count ends the reading but keeps the complete pairs: "0,0 10,0 10" still gives a
        // line of two anchors, along with the problem.
        if (!x || !y) {
            outline.problem = "points: expected pairs of numbers";
            break;
        }
        // Checked before adding, so a list of exactly maxAnchors pairs passes without a problem.
        if (subpath.anchors.size() == maxAnchors) {
            outline.problem = "points: more than " + std::to_string(maxAnchors) + " anchors";
            break;
        }
        subpath.anchors.push_back({{*x, *y}, {*x, *y}, {*x, *y}});
        reader.skipSeparator();
    }
    if (subpath.anchors.size() >= 2) outline.subpaths.push_back(std::move(subpath));
    return outline;
}

// The extremes of one coordinate of a cubic curve, by the roots of its derivative.
void extendByCubic(double p0, double p1, double p2, double p3, double& low, double& high) {
    low = std::min({low, p0, p3});
    high = std::max({high, p0, p3});
    // These are the coefficients of a third of the derivative, a*t^2 + b*t + c; the common factor
    // 3 does not move the roots. For 0, 1, 1, 0 they are a = 0, b = -2, c = 1, so the curve turns
    // at t = 0.5 and reaches 0.75, not the handles' 1.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    auto at = [&](double t) {
        // The ends are already counted, and roots outside the curve's range must not widen the
        // box. Written as a negation, the test also rejects NaN.
        if (!(t > 0 && t < 1)) return;
        const double u = 1 - t;
        const double value =
            u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        low = std::min(low, value);
        high = std::max(high, value);
    };
    // Dividing by a vanishing a would blow up, so the derivative is solved as a linear one. If b
    // vanishes too, the coordinate has no turning point and its ends suffice.
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12) at(-c / b);
        return;
    }
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return;
    const double root = std::sqrt(discriminant);
    at((-b + root) / (2 * a));
    at((-b - root) / (2 * a));
}

}  // namespace

// The match is exact and case-sensitive. A name added here also needs a branch in outlineOf, which
// otherwise returns an empty outline without a problem.
bool isShapeElement(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kShapes{
        "rect", "circle", "ellipse", "line", "polyline", "polygon", "path"};
    return std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end();
}

Outline outlineOf(const pugi::xml_node& element, const Viewport& viewport, size_t maxAnchors) {
    const std::string_view name = element.name();
    if (name == "path") {
        PathData data = parsePathData(element.attribute("d").value(), maxAnchors);
        return {std::move(data.subpaths), std::move(data.error)};
    }
    if (name == "polyline" || name == "polygon")
        return points(element, name == "polygon", maxAnchors);

    Lengths lengths{element, viewport, std::nullopt};
    Outline outline;
    // True for zero as well as for negative sizes, so both draw nothing, but only a negative one
    // is noted as a problem.
    auto negative = [&](double value, const char* what) {
        if (value < 0) lengths.note(std::string("a negative ") + what);
        return value <= 0;
    };
    if (name == "rect") {
        const double x = lengths.get("x", Axis::x), y = lengths.get("y", Axis::y);
        const double w = lengths.get("width", Axis::x), h = lengths.get("height", Axis::y);
        auto rx = lengths.optional("rx", Axis::x), ry = lengths.optional("ry", Axis::y);
        // The size test has to come first: std::clamp needs its upper limit, half the side, to be
        // no less than 0. For w = 10, h = 20 and only rx = 8 given, rx becomes 5 and ry stays 8.
        if (!negative(w, "width") && !negative(h, "height")) {
            // A missing radius takes the other one; both are limited to half the sides.
            const double rxValue = std::clamp(rx.value_or(ry.value_or(0)), 0.0, w / 2);
            const double ryValue = std::clamp(ry.value_or(rx.value_or(0)), 0.0, h / 2);
            outline.subpaths.push_back(rectangle(x, y, w, h, rxValue, ryValue));
        }
    } else if (name == "circle") {
        const double r = lengths.get("r", Axis::diagonal);
        const Vec c{lengths.get("cx", Axis::x), lengths.get("cy", Axis::y)};
        if (!negative(r, "radius")) outline.subpaths.push_back(ellipse(c, r, r));
    } else if (name == "ellipse") {
        auto rx = lengths.optional("rx", Axis::x), ry = lengths.optional("ry", Axis::y);
        const double rxValue = rx.value_or(ry.value_or(0)), ryValue = ry.value_or(rx.value_or(0));
        const Vec c{lengths.get("cx", Axis::x), lengths.get("cy", Axis::y)};
        if (!negative(rxValue, "radius") && !negative(ryValue, "radius")) {
            outline.subpaths.push_back(ellipse(c, rxValue, ryValue));
        }
    } else if (name == "line") {
        const Vec from{lengths.get("x1", Axis::x), lengths.get("y1", Axis::y)};
        const Vec to{lengths.get("x2", Axis::x), lengths.get("y2", Axis::y)};
        outline.subpaths.push_back({{{from, from, from}, {to, to, to}}, false});
    }
    outline.problem = std::move(lengths.problem);
    return outline;
}

// None when there are no anchors at all. The box starts as the first anchor's point and only grows
// from there.
std::optional<Bounds> boundsOf(const std::vector<Subpath>& subpaths) {
    std::optional<Bounds> box;
    for (const Subpath& subpath : subpaths) {
        const auto& anchors = subpath.anchors;
        for (size_t i = 0; i < anchors.size(); ++i) {
            const Vec p = anchors[i].p;
            if (!box) box = Bounds{p.x, p.y, p.x, p.y};
            const bool last = i + 1 == anchors.size();
            // The last anchor of an open subpath starts no curve, so its point alone counts; in a
            // closed one it is joined back to the first anchor.
            if (last && !subpath.closed) {
                box->left = std::min(box->left, p.x);
                box->right = std::max(box->right, p.x);
                box->top = std::min(box->top, p.y);
                box->bottom = std::max(box->bottom, p.y);
                continue;
            }
            const Anchor& next = anchors[last ? 0 : i + 1];
            extendByCubic(p.x, anchors[i].out.x, next.in.x, next.p.x, box->left, box->right);
            extendByCubic(p.y, anchors[i].out.y, next.in.y, next.p.y, box->top, box->bottom);
        }
    }
    return box;
}

}  // namespace nql::io::svg
