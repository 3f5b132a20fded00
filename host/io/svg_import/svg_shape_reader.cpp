/*
 * Walks the SVG tree and makes document paths of the shapes it meets. A Context goes down the tree
 * with the transform, inherited style, depth and selection, while the paths come back up through
 * the out vectors, so that a group can adjust those of its children. The counts of paths and
 * anchors and the table of gradients made so far are shared by the whole walk. Gradients are added
 * to the document as they are met, but paths wait in paths_ until finish() adds them, so finish()
 * has to follow readRoot().
 */
#include "host/io/svg_import/svg_shape_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/io/imported_name.h"
#include "host/io/svg_import/svg_gradient_placement.h"
#include "host/io/svg_import/svg_gradient_stops.h"
#include "host/io/svg_import/svg_import_limits.h"
#include "host/io/svg_import/svg_number_reader.h"
#include "host/io/svg_import/svg_shapes.h"
#include "host/io/svg_import/svg_transform.h"

namespace nql::io::svg {

namespace {

// Elements that draw nothing where they stand: definitions and descriptions.
constexpr std::array<std::string_view, 17> kDefinitions{
    "defs",      "title",    "desc", "metadata", "linearGradient", "radialGradient", "stop",
    "symbol",    "clipPath", "mask", "marker",   "pattern",        "filter",         "font",
    "font-face", "cursor",   "view"};

// Elements that draw, or change the drawing, in ways the document cannot hold.
constexpr std::array<std::string_view, 16> kUnsupported{
    "text",          "tspan", "textPath", "image",  "use",    "foreignObject", "svg",
    "video",         "audio", "canvas",   "iframe", "script", "animate",       "animateTransform",
    "animateMotion", "set"};

template <size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps text taken from the file short in messages: 40 bytes of it at most, then dots.
std::string clipped(std::string_view text) {
    return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "...";
}

// "<path id="x">" or "<path>", to name an element in a message.
std::string described(const pugi::xml_node& element) {
    const std::string_view id = element.attribute("id").value();
    return "<" + std::string(element.name()) + (id.empty() ? "" : " id=\"" + clipped(id) + "\"") +
           ">";
}

// Drops the alpha, which travels beside the colour in PaintResult and ends up in the path's
// opacity.
doc::RgbColor rgbOf(const Rgba& color) {
    return {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
}

// A number or a percentage, held to 0 to 1: "50%" gives 0.5 and "1.7" gives 1. Text that is
// neither gives nothing, and the caller chooses the default.
std::optional<double> opacityValue(std::string_view text) {
    text = trimmed(text);
    const bool percent = text.ends_with('%');
    const auto value = parseNumber(percent ? text.substr(0, text.size() - 1) : text);
    if (!value) return std::nullopt;
    return std::clamp(percent ? *value / 100 : *value, 0.0, 1.0);
}

}  // namespace

ShapeReader::ShapeReader(doc::Document& document, GradientTable& gradients,
                         const Viewport& viewport, Warnings& warnings,
                         std::optional<std::unordered_set<std::string>> selectIds)
    : document_(document),
      gradients_(gradients),
      viewport_(viewport),
      warnings_(warnings),
      selectIds_(std::move(selectIds)) {}

void ShapeReader::readRoot(const pugi::xml_node& svg, const Affine& rootToArtwork) {
    Context root;
    root.toArtwork = rootToArtwork;
    root.style = inheritStyle(InheritedStyle{}, ElementStyle(svg), viewport_, warnings_);
    const std::string id = svg.attribute("id").value();
    // Without a list of ids the root counts as selected, and every shape inherits that. An id on
    // the root itself selects the whole drawing in the same way.
    root.selected = !selectIds_ || selectIds_->contains(id);
    if (selectIds_ && selectIds_->contains(id)) selectedFound_.insert(id);
    readChildren(svg, root, paths_);
}

void ShapeReader::readChildren(const pugi::xml_node& parent, const Context& context,
                               std::vector<doc::Path>& out) {
    for (const pugi::xml_node& child : parent.children()) readElement(child, context, out);
}

// Handles one element and, through readChildren, what is inside it. Elements that draw nothing are
// turned away first, then the context for this element is built from its parent's, and last the
// element is drawn as a shape or its children are gathered as a group.
void ShapeReader::readElement(const pugi::xml_node& element, const Context& parent,
                              std::vector<doc::Path>& out) {
    // Once a limit has set pathsFull_, the rest of the tree is passed over, so the walk ends
    // quickly and the limit is not warned about for each later shape.
    if (element.type() != pugi::node_element || pathsFull_) return;
    const std::string_view name = element.name();
    // Elements of other vocabularies are editors' own data.
    if (name.find(':') != std::string_view::npos) return;
    // Also bounds the recursion, as each level of nesting uses stack through readElement and
    // readChildren.
    if (parent.depth + 1 > maxDepth) {
        warnings_.add(
            "depth", "elements nested more than " + std::to_string(maxDepth) + " deep are skipped");
        return;
    }
    const ElementStyle style(element);
    // Returning here leaves out the descendants too. Their ids never reach selectedFound_, so
    // finish() reports an id asked for in such a place as not found.
    if (style.get("display") == "none" || isOneOf(name, kDefinitions)) return;
    if (name == "style") {
        warnings_.add("style sheet",
                      "style sheets (<style>) are not applied; only style attributes are");
        return;
    }
    const bool shape = isShapeElement(name);
    if (!shape && name != "g" && name != "a" && name != "switch") {
        if (isOneOf(name, kUnsupported)) {
            warnings_.add("element " + std::string(name),
                          "<" + std::string(name) + "> elements are not imported");
        } else {
            warnings_.add("unknown element",
                          "elements SVG does not define are skipped (<" + clipped(name) + ">)");
        }
        return;
    }

    Context context;
    context.depth = parent.depth + 1;
    context.toArtwork = parent.toArtwork;
    if (const pugi::xml_attribute transform = element.attribute("transform")) {
        const auto map = parseTransform(transform.value());
        if (!map) {
            warnings_.add("transform", described(element) + ": transform \"" +
                                           clipped(transform.value()) +
                                           "\" cannot be read; the element is skipped");
            return;
        }
        // The parent's map stands on the left, as in SVG: an element's own transform works inside
        // its parent's coordinates.
        context.toArtwork = parent.toArtwork * *map;
    }
    context.style = inheritStyle(parent.style, style, viewport_, warnings_);
    const std::string id = element.attribute("id").value();
    const bool named = selectIds_ && !id.empty() && selectIds_->contains(id);
    if (named) selectedFound_.insert(id);
    // Selection passes down and is never taken back: a shape is selected when it or an ancestor
    // was named.
    context.selected = parent.selected || named;

    // These only warn; the element is still drawn, without the effect.
    for (const char* property : {"clip-path", "mask", "filter"}) {
        if (const auto value = style.get(property); value && *value != "none") {
            warnings_.add(property,
                          std::string(property) + " is not applied: the document has no " +
                              (std::string_view(property) == "filter" ? "filters" : "clipping"));
        }
    }
    // Opacity and blend mode are kept out of the context because SVG does not inherit them: they
    // apply once to the element as a whole, and passing them down as well would count them twice.
    double opacity = 1;
    if (const auto value = style.get("opacity")) {
        if (const auto parsed = opacityValue(*value)) {
            opacity = *parsed;
        } else {
            warnings_.add("value:opacity",
                          "opacity \"" + clipped(*value) + "\" cannot be read; 1 is used");
        }
    }
    std::optional<doc::BlendMode> blendMode;
    if (const auto value = style.get("mix-blend-mode")) {
        blendMode = blendModeNamed(*value);
        if (!blendMode) {
            warnings_.add("mix-blend-mode",
                          "mix-blend-mode \"" + clipped(*value) +
                              "\" is not one of the document's blend modes; normal is used");
        }
    }

    if (shape) {
        readShape(element, context, opacity, blendMode, out);
        return;
    }
    // The group's paths are gathered apart from out, so that its opacity and blend mode reach
    // these and not the shapes drawn before it.
    std::vector<doc::Path> inner;
    if (name == "switch") {
        // A switch draws the first child it can; nql can draw any.
        for (const pugi::xml_node& child : element.children()) {
            // Text and comments between the children are nodes as well and must not be taken for
            // the first child.
            if (child.type() != pugi::node_element) continue;
            readElement(child, context, inner);
            break;
        }
    } else {
        readChildren(element, context, inner);
    }
    const bool blends = blendMode.value_or(doc::BlendMode::normal) != doc::BlendMode::normal;
    // With one path the result is the same either way. With two at opacity 0.5 the overlap covers
    // 0.75 where SVG's group would cover 0.5.
    if ((opacity < 1 || blends) && inner.size() > 1) {
        warnings_.add("group opacity",
                      "the opacity or blend mode of a group of several shapes is "
                      "given to each shape, which differs where they overlap");
    }
    for (doc::Path& path : inner) {
        // Opacities multiply on the way up: a shape of 0.5 in a group of 0.5 inside another of 0.5
        // ends at 0.125.
        path.opacity = static_cast<float>(path.opacity * opacity);
        if (!blends) continue;
        // A path holds one blend mode. A normal one takes the group's and an equal one is left as
        // it is, both without a warning; a different one stays.
        if (path.blendMode != doc::BlendMode::normal && path.blendMode != *blendMode) {
            warnings_.add("nested blend",
                          "a blend mode inside a group with another blend mode keeps "
                          "only the inner one");
        } else {
            path.blendMode = *blendMode;
        }
    }
    out.insert(out.end(), std::make_move_iterator(inner.begin()),
               std::make_move_iterator(inner.end()));
}

// Turns one shape into paths: one for each subpath, and twice that when fill and stroke need
// different opacities. Paints are resolved first, so that a shape that paints nothing leaves
// before its outline is converted.
void ShapeReader::readShape(const pugi::xml_node& element, const Context& context, double opacity,
                            std::optional<doc::BlendMode> blendMode, std::vector<doc::Path>& out) {
    if (anchors_ >= maxAnchors) {
        pathsFull_ = true;
        warnings_.add("limit",
                      "only the first " + std::to_string(maxAnchors) + " anchors are imported");
        return;
    }
    // The reader gets only what is left of the anchor budget, so a single huge path cannot pass
    // the total.
    Outline outline = outlineOf(element, viewport_, maxAnchors - anchors_);
    if (outline.problem) {
        warnings_.add(
            "data of " + std::string(element.name()),
            described(element) + ": " + *outline.problem + "; what comes before it is drawn");
    }
    if (outline.subpaths.empty()) return;
    const InheritedStyle& style = context.style;
    // Measured before the transform, in the shape's own coordinates; gradient placement gets these
    // bounds and the map to the artwork separately.
    const std::optional<Bounds> bounds = boundsOf(outline.subpaths);
    // A line has no inside to fill.
    const PaintResult fill = std::string_view(element.name()) == "line"
                                 ? PaintResult{}
                                 : paintOf(style.fill, element, context, bounds, "fill");
    PaintResult stroke = paintOf(style.stroke, element, context, bounds, "stroke");
    // The document's width is in artwork units: a width of 2 under a mean scale of 3 becomes 6.
    const double strokeWidth = style.strokeWidth * context.toArtwork.meanScale();
    // Written as a negation so that NaN, which fails every comparison, drops the stroke as zero
    // and negative widths do.
    if (!(strokeWidth > 0) || !std::isfinite(strokeWidth)) stroke.color.reset();
    // Leaving here also keeps the warnings below to shapes that are really painted.
    if (!fill.color && !stroke.color) return;

    if (fill.color && style.evenOdd) {
        warnings_.add("fill-rule",
                      "fill-rule evenodd is not kept: the document fills by the nonzero rule");
    }
    if (stroke.color) {
        if (style.dashed) warnings_.add("dashes", "stroke dashes are not kept: strokes are solid");
        if (!style.plainStrokeShape()) {
            warnings_.add("joins", "stroke joins and caps other than miter and butt are not kept");
        }
        if (!context.toArtwork.isSimilarity()) {
            warnings_.add("stroke scale",
                          "strokes under an uneven scale or a skew keep one width, "
                          "their average");
        }
    }
    if (style.markers) warnings_.add("markers", "markers are not imported");

    std::vector<std::pair<std::vector<doc::Segment>, bool>> contours;
    for (const Subpath& subpath : outline.subpaths) {
        // A move with nothing after it has one anchor and draws no line.
        if (subpath.anchors.size() < 2) continue;
        auto segments = artworkSegments(subpath, context.toArtwork);
        // One point out of range gives up the whole shape. The contours are still local here, so
        // no part of it has reached out.
        if (!segments) {
            warnings_.add("range", described(element) +
                                       " reaches beyond the coordinates the document "
                                       "takes (1e9) and is skipped");
            return;
        }
        anchors_ += segments->size();
        contours.emplace_back(std::move(*segments), subpath.closed);
    }
    if (contours.size() > 1) {
        warnings_.add("compound",
                      "a shape of several subpaths becomes one path per subpath: holes "
                      "are filled and the subpaths are painted one after the other");
    }

    // The document's opacity is the whole path's: fill and stroke of different opacities become
    // two paths.
    const double fillAlpha = style.fillOpacity * fill.alpha;
    const double strokeAlpha = style.strokeOpacity * stroke.alpha;
    struct Layer {
        bool fill, stroke;
        double opacity;
    };
    std::vector<Layer> layers;
    // With a fill alpha of 0.5, a stroke alpha of 1 and an element opacity of 0.8 this gives a
    // fill path at 0.4 and then a stroke path at 0.8, which lies on top.
    if (fill.color && stroke.color && (fillAlpha < 1 || strokeAlpha < 1)) {
        if (opacity < 1) {
            warnings_.add("split opacity",
                          "a shape's opacity over a fill and a stroke of their own "
                          "opacities is given to each, which differs where they overlap");
        }
        layers = {{true, false, opacity * fillAlpha}, {false, true, opacity * strokeAlpha}};
    } else {
        // One path is enough here: either only one paint is present, and the missing one counts as
        // 1, or both alphas are 1. A lone fill of alpha 0.5 under opacity 0.5 gives 0.25.
        layers = {{bool(fill.color), bool(stroke.color),
                   opacity * (fill.color ? fillAlpha : 1) * (stroke.color ? strokeAlpha : 1)}};
    }
    // Layers are the outer loop, so when a shape is split the fills of all its contours come
    // before the first stroke, and no fill covers a stroke.
    for (const Layer& layer : layers) {
        for (const auto& [segments, closed] : contours) {
            if (made_ == maxPaths) {
                pathsFull_ = true;
                warnings_.add(
                    "limit", "only the first " + std::to_string(maxPaths) + " shapes are imported");
                return;
            }
            doc::Path path;
            // Copied and not moved, because a second layer uses the same contour again.
            path.segments = segments;
            path.closed = closed;
            path.selected = context.selected;
            path.hidden = !style.visible;
            if (layer.fill) path.style.fill = {true, *fill.color};
            // Set without a stroke too, so the path keeps the width the file gave.
            path.style.stroke.width = static_cast<float>(strokeWidth);
            if (layer.stroke)
                path.style.stroke = {true, *stroke.color, static_cast<float>(strokeWidth)};
            path.opacity = static_cast<float>(layer.opacity);
            path.blendMode = blendMode.value_or(doc::BlendMode::normal);
            out.push_back(std::move(path));
            ++made_;
        }
    }
}

// Resolves a paint to a document colour and an alpha; a result without colour means nothing is
// painted. The property name only serves the messages.
ShapeReader::PaintResult ShapeReader::paintOf(const Paint& paint, const pugi::xml_node& element,
                                              const Context& context,
                                              const std::optional<Bounds>& bounds,
                                              const char* property) {
    Paint::Kind kind = paint.kind;
    Rgba rgba = paint.rgba;
    if (kind == Paint::reference) {
        // A gradient that is found decides the paint, even when it turns out to paint nothing. The
        // fallback is for ids that name no gradient.
        if (const SvgGradient* gradient = gradients_.resolve(paint.id, warnings_)) {
            return gradientPaint(*gradient, context, bounds);
        }
        // Tells an id that belongs to another kind of element, such as a pattern, from one that
        // names nothing, as the two get different warnings.
        const std::string_view target = gradients_.elementName(paint.id);
        if (!target.empty()) {
            warnings_.add("paint " + std::string(target),
                          std::string(property) + "s with <" + std::string(target) +
                              "> are not imported; the fallback colour or none is used");
        } else {
            warnings_.add("missing paint", described(element) + ": " + property + " url(#" +
                                               clipped(paint.id) +
                                               ") names no element; the fallback "
                                               "colour or none is used");
        }
        kind = paint.fallback;
        rgba = paint.fallbackRgba;
    }
    // Comes after the fallback has replaced the reference, since a fallback may itself be
    // currentColor.
    if (kind == Paint::currentColor) rgba = context.style.color;
    if (kind == Paint::none) return {};
    return {doc::Color(rgbOf(rgba)), rgba.a};
}

ShapeReader::PaintResult ShapeReader::gradientPaint(const SvgGradient& gradient,
                                                    const Context& context,
                                                    const std::optional<Bounds>& bounds) {
    // Without stops SVG paints nothing; with one, its colour.
    if (gradient.stops.empty()) return {};
    const Rgba& last = gradient.stops.back().color;
    if (gradient.stops.size() == 1) return {doc::Color(rgbOf(last)), last.a};
    // Placed before it is made, so a gradient that ends as a plain colour or as nothing does not
    // enter the document on this shape's account.
    GradientPaint placed = placeGradient(gradient, bounds, context.toArtwork, viewport_, warnings_);
    if (placed.kind == GradientPaint::lastStopColor) return {doc::Color(rgbOf(last)), last.a};
    if (placed.kind == GradientPaint::nothing) return {};
    const auto handle = documentGradient(gradient);
    if (!handle) return {};
    placed.fill.gradient = *handle;
    // The alpha of 1 leaves the path's opacity to the style and the element alone.
    return {doc::Color(placed.fill), 1};
}

// Finds or makes the document gradient for an SVG one. It looks first by id, then among the
// gradients of the same name for an equal one, and adds a new one only when both fail.
std::optional<doc::GradientHandle> ShapeReader::documentGradient(const SvgGradient& gradient) {
    if (const auto found = gradientHandles_.find(gradient.id); found != gradientHandles_.end()) {
        return found->second;
    }
    // The empty slot is entered before the gradient is made. If the limit or the document then
    // refuses it, the next shape using this id finds the empty entry and gets no fill, without
    // another try or warning.
    std::optional<doc::GradientHandle>& slot = gradientHandles_[gradient.id];
    doc::Gradient made{importedName(gradient.name, "Gradient"),
                       gradient.radial ? doc::GradientType::radial : doc::GradientType::linear,
                       documentStops(gradient.stops)};
    // Elements with the same name and stops (nql writes one per fill) are one gradient.
    const auto [first, last] = gradientsByName_.equal_range(made.name);
    for (auto it = first; it != last; ++it) {
        // The whole gradient is compared, so two that share a name but differ in type or stops
        // stay separate.
        if (const doc::Gradient* known = document_.gradient(it->second); known && *known == made) {
            return slot = it->second;
        }
    }
    // Tested only after the search, so that a full document can still reuse the gradients it
    // holds.
    if (document_.gradientCount() >= maxGradients) {
        warnings_.add("gradient limit",
                      "only the first " + std::to_string(maxGradients) +
                          " gradients are imported; later gradient fills are none");
        return std::nullopt;
    }
    auto added = document_.addGradient(std::move(made));
    if (!added) {
        warnings_.add("gradient refused",
                      "gradient '" + clipped(gradient.id) +
                          "' cannot be kept: " + std::string(doc::describe(added.error())));
        return std::nullopt;
    }
    // The name is read back from the document because made has been moved from.
    gradientsByName_.emplace(document_.gradient(*added)->name, *added);
    return slot = *added;
}

// Maps the anchors and their handles to artwork coordinates; nothing is returned when any of them
// is out of range.
std::optional<std::vector<doc::Segment>> ShapeReader::artworkSegments(const Subpath& subpath,
                                                                      const Affine& map) {
    std::vector<doc::Segment> segments;
    segments.reserve(subpath.anchors.size());
    bool inRange = true;
    auto point = [&](Vec p) {
        const Vec q = map.apply(p);
        // Tested on the doubles before they are narrowed to float. NaN fails the comparison too
        // and is refused with the rest.
        inRange = inRange && std::abs(q.x) <= maxCoordinate && std::abs(q.y) <= maxCoordinate;
        return doc::Point{static_cast<float>(q.x), static_cast<float>(q.y)};
    };
    for (const Anchor& anchor : subpath.anchors) {
        segments.push_back({point(anchor.p), point(anchor.in), point(anchor.out)});
    }
    if (!inRange) return std::nullopt;
    return segments;
}

// Ends the import: reports the ids that selected nothing, then moves the collected paths into the
// document in drawing order.
void ShapeReader::finish() {
    if (selectIds_) {
        std::vector<std::string> missing;
        for (const std::string& id : *selectIds_) {
            if (!selectedFound_.contains(id)) missing.push_back(id);
        }
        // A set has no fixed order, so sorting keeps the message the same from run to run.
        std::sort(missing.begin(), missing.end());
        std::string list;
        for (const std::string& id : missing)
            list += (list.empty() ? "'" : ", '") + clipped(id) + "'";
        if (!list.empty()) warnings_.add("select", "no element to select has the id " + list);
    }
    std::optional<doc::GradientFill> firstFill;
    for (doc::Path& path : paths_) {
        const auto* fill = std::get_if<doc::GradientFill>(&path.style.fill.color);
        const bool gradientFilled = fill != nullptr && path.style.fill.on;
        // Copied out now, because the path is moved into the document on the next step and its
        // fill cannot be read from it afterwards.
        const std::optional<doc::GradientFill> candidate =
            gradientFilled ? std::optional<doc::GradientFill>(*fill) : std::nullopt;
        if (const auto added = document_.addPath(std::move(path)); !added) {
            warnings_.add("path refused", "a shape the document refuses is skipped: " +
                                              std::string(doc::describe(added.error())));
            continue;
        }
        // Reached only for paths the document took, so a refused shape cannot supply the fill. A
        // path without a gradient leaves firstFill empty for the next one.
        if (!firstFill) firstFill = candidate;
    }
    paths_.clear();
    // A filter run on the file takes the gradient it paints first as its source.
    if (firstFill) {
        // Only the fill is set; the rest of the current style has its defaults.
        doc::PaintStyle current;
        current.fill = {true, *firstFill};
        (void)document_.setCurrentStyle(current);
    }
}

}  // namespace nql::io::svg
