/*
 * Turns a document into a style sheet: gradients become custom properties and art styles become
 * classes. For each style, cssStyleClasses finds a path that uses it, and classFor sizes the class
 * to that path and hands the fill layers to cssBackground. Strokes are only reported in a comment
 * within the class. Names are collected first and made unique together, then matched back to their
 * items by index.
 */
#include "host/io/css_export.h"

#include <algorithm>
#include <cctype>

#include "host/io/file_names.h"
#include "host/io/gradient_export.h"

namespace nql::io {

namespace {

// A style no path uses is drawn on a square of this side.
constexpr float kSwatchSide = 100;

std::string customProperty(const doc::Gradient& gradient) {
    const std::vector<doc::GradientStop> stops = stopsInRampOrder(gradient);
    std::string value = gradient.type == doc::GradientType::radial
                            ? "radial-gradient(circle closest-side"
                            : "linear-gradient(90deg";
    for (size_t i = 0; i < stops.size(); ++i) {
        const double at = std::clamp<double>(stops[i].rampPoint, 0, 100);
        // The colour is written before its hint, as CSS expects a hint between the two stops it
        // affects.
        value += ", " + cssColor(stopColor(stops[i])) + " " + cssNumber(at) + "%";
        // A colour hint: where the two colours are half mixed.
        if (i + 1 < stops.size() && stops[i].midPoint != 50) {
            // The midpoint is a percentage of the gap between the stops: stops at 20 and 60 with a
            // midpoint of 25 put the hint at 20 + 40 * 25 / 100 = 30%.
            const double next = std::clamp<double>(stops[i + 1].rampPoint, 0, 100);
            value += ", " + cssNumber(at + (next - at) * stops[i].midPoint / 100) + "%";
        }
    }
    return value + ")";
}

doc::Path swatchPath(doc::ArtStyleHandle style) {
    doc::Path path;
    for (doc::Point p :
         {doc::Point{0, 0}, {kSwatchSide, 0}, {kSwatchSide, kSwatchSide}, {0, kSwatchSide}}) {
        path.segments.push_back(doc::cornerSegment(p));
    }
    path.closed = true;
    path.artStyle = style;
    return path;
}

// The result points into the document for both the style and the path, so it must not outlive
// them. A null user means a swatch square stands in for the geometry, while made.path stays null.
CssStyleClass classFor(const doc::Document& document, doc::ArtStyleHandle handle,
                       const doc::Path* user) {
    CssStyleClass made;
    made.style = document.artStyle(handle);
    made.path = user;
    const doc::Path path = user != nullptr ? *user : swatchPath(handle);
    made.box = cssBoxOf(path);
    std::vector<paint::PaintLayer> layers = paint::layersOf(document, path);
    // These point into layers, which must therefore stay unchanged until cssBackground has run.
    std::vector<const paint::PaintLayer*> fills;
    bool strokes = false, strokeBelowFill = false;
    for (const paint::PaintLayer& layer : layers) {
        if (layer.stroke) {
            strokes = strokes || paintsSomething(layer);
        } else {
            // Layers come bottom first, so a fill met after a visible stroke covers that stroke.
            // The background cannot show this order, so the class is marked approximate; a fill
            // followed by a stroke is not.
            strokeBelowFill = strokeBelowFill || strokes;
            fills.push_back(&layer);
        }
    }
    bool approximated = strokeBelowFill;
    made.declarations = "  width: " + cssNumber(made.box.width) +
                        "px;\n  height: " + cssNumber(made.box.height) + "px;\n";
    // This call may also raise approximated, so the flag can be tested only after it.
    if (const std::string background = cssBackground(fills, made.box, approximated);
        !background.empty()) {
        made.declarations += "  " + background;
    }
    if (strokes)
        made.declarations +=
            "  /* its stroke fields follow the outline: the HTML page draws them */\n";
    if (approximated)
        made.declarations += "  /* drawn approximately: CSS cannot draw all of it exactly */\n";
    return made;
}

}  // namespace

std::string cssName(std::string_view name, std::string_view fallback) {
    std::string out;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept so that UTF-8 characters are not cut apart. A run of other
        // characters becomes a single hyphen, and none is left at either end: "Soft  Glow!" gives
        // "nql-soft-glow".
        if (std::isalnum(byte) || byte >= 0x80) {
            out += static_cast<char>(std::tolower(byte));
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return "nql-" + (out.empty() ? std::string(fallback) : out);
}

std::vector<CssStyleClass> cssStyleClasses(const doc::Document& document) {
    std::vector<CssStyleClass> classes;
    std::vector<std::string> names;
    for (size_t i = 0; i < document.artStyleCount(); ++i) {
        const doc::ArtStyleHandle handle = *document.artStyleAt(i);
        const doc::Path* user = nullptr;
        // The first path in allPaths order that uses the style decides the size of its class.
        for (const doc::Path* path : paint::allPaths(document)) {
            if (path->artStyle == handle) {
                user = path;
                break;
            }
        }
        classes.push_back(classFor(document, handle, user));
        const auto& name = classes.back().style->name;
        names.push_back(cssName(name.value_or(""), "style-" + std::to_string(i + 1)));
    }
    // Different names can reduce to the same one, as "A b" and "a-b" do, so uniqueness is settled
    // after the conversion. The loop below relies on uniqueNames keeping order and count.
    names = uniqueNames(names, "-");
    for (size_t i = 0; i < classes.size(); ++i) classes[i].name = names[i];
    return classes;
}

std::string formatCss(const doc::Document& document) {
    std::string css =
        "/* Written by nql: the document's gradients as custom properties, its art styles as "
        "classes. */\n";
    const auto gradients = gradientsOf(document);
    if (!gradients.empty()) {
        std::vector<std::string> names;
        for (size_t i = 0; i < gradients.size(); ++i) {
            names.push_back(cssName(gradients[i]->name, "gradient-" + std::to_string(i + 1)));
        }
        // Gradients are made unique apart from the classes; the two may share a name, since custom
        // properties and class selectors do not clash in CSS.
        names = uniqueNames(names, "-");
        css += ":root {\n";
        for (size_t i = 0; i < gradients.size(); ++i) {
            css += "  --" + names[i] + ": " + customProperty(*gradients[i]) + ";\n";
        }
        css += "}\n";
    }
    for (const CssStyleClass& style : cssStyleClasses(document)) {
        css += "." + style.name + " {\n" + style.declarations + "}\n";
    }
    return css;
}

}  // namespace nql::io
