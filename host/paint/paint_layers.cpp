/*
 * Works out what a renderer has to draw, without drawing it. layersOf turns a path into paint
 * layers, bottom first, and has place() fix the geometry of each gradient colour from the path's
 * bounds. toSrgb and renderStops supply the colours, and artworkBox joins the bounds of the
 * visible paths, using their layers to see which ones are stroked. The document is only read, and
 * the path lists hold pointers rather than copies.
 */
#include "host/paint/paint_layers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace nql::paint {

namespace {

double unit(float value) {
    return std::clamp(static_cast<double>(value), 0.0, 1.0);
}

// Averages the four channels separately, without weighting colour by alpha: opaque red and fully
// transparent blue give (0.5, 0, 0.5, 0.5).
Rgba mixHalf(const Rgba& a, const Rgba& b) {
    return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
}

// The direction of an angle in degrees, exact at the multiples of 90: level and upright
// gradients then land on the same coordinates with every maths library, not on 1e-14-sized
// leftovers that differ from one to the next.
std::pair<double, double> direction(double degrees) {
    double turned = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 is brought to 270 here and still meets the exact
    // case below; 450 has already become 90.
    if (turned < 0) turned += 360.0;
    if (turned == 0) return {1, 0};
    if (turned == 90) return {0, 1};
    if (turned == 180) return {-1, 0};
    if (turned == 270) return {0, -1};
    const double radians = turned * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// A negative distance goes the opposite way. The sum is done in double and narrowed once at the
// end.
doc::Point along(doc::Point from, float angleDegrees, float distance) {
    const auto [dx, dy] = direction(angleDegrees);
    return {static_cast<float>(from.x + distance * dx), static_cast<float>(from.y + distance * dy)};
}

GradientPlacement place(const doc::Document& document, const doc::GradientFill& fill,
                        const doc::FillPlacement* placement, const Box& bounds) {
    GradientPlacement result;
    result.gradient = document.gradient(fill.gradient);
    if (result.gradient == nullptr) return result;
    // A matrix that flattens the gradient onto a line (or nearly) leaves nothing to paint; no
    // renderer can invert it.
    const doc::Matrix& m = fill.matrix;
    const double determinant = static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2];
    // Written as a negated >= so that a NaN determinant, for which every comparison is false, is
    // refused too.
    if (!(std::abs(determinant) >= 1e-6)) {
        result.gradient = nullptr;
        return result;
    }
    result.radial = result.gradient->type == doc::GradientType::radial;
    result.matrix = fill.matrix;

    doc::Point origin = fill.origin;
    float length = fill.length;
    // With a placement, the fill's own origin and length are replaced but its angle still counts.
    // For bounds 100 wide and 50 high from (0, 0), originX 0.25 and originY 0 put the centre at
    // (75, 25). A linear fill at angle 0 without a length then runs from (25, 25) to (125, 25),
    // and a radial one gets a radius of about 55.9.
    if (placement != nullptr) {
        const doc::Point centre{
            (bounds.left + bounds.right) / 2 + placement->originX * bounds.width(),
            (bounds.bottom + bounds.top) / 2 + placement->originY * bounds.height()};
        length = placement->length > 0
                     ? placement->length
                     : (result.radial ? std::hypot(bounds.width(), bounds.height()) / 2
                                      : bounds.width());
        // A linear field runs through the centre at any angle, so its bands cross the whole
        // shape; at angle 0 with the bounds' width it spans them from edge to edge.
        origin = result.radial ? centre : along(centre, fill.angle + 180, length / 2);
    }
    // The linear and radial values are both filled in whatever the type, so a reader has to go by
    // `radial`. A negative length turns `end` round, while the radius stays positive. The
    // highlight is a fraction of that radius: 0.5 with radius 40 puts the focal point 20 units
    // from the centre.
    result.start = origin;
    result.end = along(origin, fill.angle, length);
    result.center = origin;
    result.radius = std::abs(length);
    result.focal = along(origin, fill.hiliteAngle, fill.hiliteLength * result.radius);
    return result;
}

}  // namespace

// Components are clamped to 0..1 before use, and real colours come out opaque; a stop's opacity is
// added later by drawnColor.
Rgba toSrgb(const doc::Color& color) {
    return std::visit(
        [](const auto& value) -> Rgba {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, doc::GrayColor>) {
                const double level = 1 - unit(value.gray);
                return {level, level, level, 1};
            } else if constexpr (std::is_same_v<T, doc::RgbColor>) {
                return {unit(value.red), unit(value.green), unit(value.blue), 1};
            } else if constexpr (std::is_same_v<T, doc::CmykColor>) {
                // Black scales down what each ink leaves: cyan 1 with black 0.5 gives (0, 0.5,
                // 0.5).
                const double k = 1 - unit(value.black);
                return {(1 - unit(value.cyan)) * k, (1 - unit(value.magenta)) * k,
                        (1 - unit(value.yellow)) * k, 1};
            } else if constexpr (std::is_same_v<T, doc::CustomColor>) {
                const double level = 1 - unit(value.tint);
                return {level, level, level, 1};
            } else {
                return {0, 0, 0, 0};
            }
        },
        color);
}

namespace {

// A stop's colour with its opacity.
Rgba drawnColor(const doc::GradientStop& stop) {
    Rgba color = toSrgb(stop.color);
    color.a *= unit(stop.opacity);
    return color;
}

}  // namespace

std::vector<ColorStop> renderStops(const doc::Gradient& gradient) {
    std::vector<doc::GradientStop> stops(gradient.stops.begin(), gradient.stops.end());
    // The sort works on a copy and is stable, so stops sharing a ramp point keep their listed
    // order; swapping them would reverse a hard colour edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.rampPoint < b.rampPoint; });
    std::vector<ColorStop> result;
    for (size_t i = 0; i < stops.size(); ++i) {
        const Rgba color = drawnColor(stops[i]);
        result.push_back({unit(stops[i].rampPoint / 100), color});
        // A midpoint belongs to the gap after its stop, so the last stop's is not used.
        if (i + 1 == stops.size() || stops[i].midPoint == 50) continue;
        const double from = stops[i].rampPoint, to = stops[i + 1].rampPoint;
        // Stops at 20 and 60 with midpoint 25 put the half-way colour at 20 + 40 * 0.25 = 30,
        // offset 0.3. A midpoint of 5 is raised to 13 and lands at 25.2.
        const double at = from + (to - from) * std::clamp<double>(stops[i].midPoint, 13, 87) / 100;
        result.push_back(
            {unit(static_cast<float>(at / 100)), mixHalf(color, drawnColor(stops[i + 1]))});
    }
    return result;
}

Box boundsOf(const doc::Path& path) {
    if (path.segments.empty()) return {};
    // Starts from the first anchor, not from a zero box, which would pull the artwork's origin
    // into the bounds. A curve stays within the hull of its anchors and control points, so the box
    // holds the whole path but can be larger than its outline.
    Box box{path.segments[0].p.x, path.segments[0].p.y, path.segments[0].p.x, path.segments[0].p.y};
    for (const doc::Segment& segment : path.segments) {
        for (const doc::Point& p : {segment.p, segment.in, segment.out}) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    return box;
}

Box unite(const Box& a, const Box& b) {
    // An all-zero `a` counts as nothing gathered yet. Only `a` is tested, so the box being
    // accumulated goes first.
    if (a.empty() && a.left == 0 && a.right == 0) return b;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

std::vector<PaintLayer> layersOf(const doc::Document& document, const doc::Path& path) {
    const Box bounds = boundsOf(path);
    std::vector<PaintLayer> layers;
    // Returns a pointer into `layers` that the next push_back may invalidate, so it is used at
    // once and not kept. The stroke width is the path's own, even for an art style's stroke field.
    auto addLayer = [&](bool stroke, const doc::Color& color, const doc::FillPlacement* placement) {
        PaintLayer layer;
        layer.stroke = stroke;
        layer.strokeWidth = path.style.stroke.width;
        layer.color = color;
        if (const auto* fill = std::get_if<doc::GradientFill>(&color)) {
            layer.gradient = place(document, *fill, placement, bounds);
        }
        layers.push_back(std::move(layer));
        return &layers.back();
    };

    if (const doc::ArtStyle* style = document.artStyle(path.artStyle)) {
        // The style's list is read top first, so it is painted from its end.
        for (auto it = style->fields.rbegin(); it != style->fields.rend(); ++it) {
            const doc::PaintField& field = *it;
            PaintLayer* layer =
                addLayer(field.type == doc::PaintFieldType::stroke, field.color, &field.placement);
            if (field.blend.mode) {
                // A mode number that names no blend mode falls back to normal.
                layer->blendMode =
                    doc::blendModeNumbered(*field.blend.mode).value_or(doc::BlendMode::normal);
            }
            layer->opacity = field.blend.opacity.value_or(1.0f);
        }
        // An art style replaces the path's own fill and stroke altogether, so a style without
        // fields paints nothing.
        return layers;
    }
    if (path.style.fill.on) addLayer(false, path.style.fill.color, nullptr);
    if (path.style.stroke.on) addLayer(true, path.style.stroke.color, nullptr);
    return layers;
}

std::vector<const doc::Path*> allPaths(const doc::Document& document) {
    std::vector<const doc::Path*> paths;
    for (size_t i = 0; i < document.artCount(); ++i) {
        // Art that is not a path gives null and is left out.
        if (const doc::Path* path = document.path(*document.artAt(i))) paths.push_back(path);
    }
    return paths;
}

std::vector<const doc::Path*> visiblePaths(const doc::Document& document) {
    std::vector<const doc::Path*> paths = allPaths(document);
    std::erase_if(paths, [](const doc::Path* path) { return path->hidden; });
    return paths;
}

Box artworkBox(const doc::Document& document) {
    Box box;
    bool first = true;
    for (const doc::Path* path : visiblePaths(document)) {
        Box reach = boundsOf(*path);
        const auto layers = layersOf(document, *path);
        // A stroke of no colour paints nothing beyond the outline.
        const auto paintedStroke = [](const PaintLayer& l) {
            return l.stroke && !std::holds_alternative<doc::NoColor>(l.color);
        };
        if (std::any_of(layers.begin(), layers.end(), paintedStroke)) {
            // Half the stroke lies outside the outline: width 4 adds 2 on each side. A negative
            // width counts as 0, so it cannot shrink the box.
            const float half = std::max(0.0f, path->style.stroke.width) / 2;
            reach = {reach.left - half, reach.bottom - half, reach.right + half, reach.top + half};
        }
        // The first path's box is taken as it is, since the initial zero box is no real extent;
        // with no visible path that zero box is the result.
        box = first ? reach : unite(box, reach);
        first = false;
    }
    return box;
}

}  // namespace nql::paint
