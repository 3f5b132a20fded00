/*
 * Turns a document into SVG text and, if asked, into a file. SvgWriter makes one group per path;
 * the paint layers of the path become path elements inside it, and paintOf gives each layer its
 * colour or a reference to a gradient. Gradient definitions gather in the writer as the groups are
 * made, so the body has to be built before the head of the file is put together. The finished text
 * may then take in the kept document, and goes to disk through replaceFile.
 */
#include "host/io/svg_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "host/io/replace_file.h"
#include "host/io/svg_metadata.h"
#include "host/io/xml_text.h"
#include "host/paint/paint_layers.h"

namespace nql::io {

namespace {

using paint::PaintLayer;

// Appends the shortest text that reads back as the same float.
void appendNum(std::string& out, double value) {
    // SVG has no way to write infinity or NaN, so they become 0. The narrowing to float below
    // keeps the text short: 0.1f gives "0.1", not the long digits of its double.
    if (!std::isfinite(value)) value = 0;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    out.append(text, result.ptr);
}

std::string num(double value) {
    std::string text;
    appendNum(text, value);
    return text;
}

// Appends "#rrggbb".
void appendHexColor(std::string& out, const paint::Rgba& color) {
    // Alpha is not part of the text; gradient stops write theirs as stop-opacity.
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '#';
    for (double v : {color.r, color.g, color.b}) {
        // Clamping first keeps the value within two digits. 0.5 gives 127.5, rounded to 128 and
        // written as 80.
        const auto byte = static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
}

std::string hexColor(const paint::Rgba& color) {
    std::string text;
    appendHexColor(text, color);
    return text;
}

// Every piece is written as a cubic curve, from one point's out handle to the next one's in
// handle, so n points give n - 1 curves, and one more when the path is closed. A path without
// points gives an empty text.
std::string pathData(const doc::Path& path) {
    const auto& segments = path.segments;
    if (segments.empty()) return "";
    std::string d = "M" + num(segments[0].p.x) + " " + num(segments[0].p.y);
    auto curve = [&](const doc::Segment& from, const doc::Segment& to) {
        d += "C" + num(from.out.x) + " " + num(from.out.y) + " " + num(to.in.x) + " " +
             num(to.in.y) + " " + num(to.p.x) + " " + num(to.p.y);
    };
    for (size_t i = 1; i < segments.size(); ++i) curve(segments[i - 1], segments[i]);
    if (path.closed) {
        // Z alone would close with a straight line and lose the handles of the last and first
        // points, so the closing curve is drawn before it.
        curve(segments.back(), segments.front());
        d += "Z";
    }
    return d;
}

// Holds the document by reference, so the document must outlive the writer.
class SvgWriter {
  public:
    SvgWriter(const doc::Document& document, const SvgOptions& options)
        : document_(document), options_(options) {}

    std::string write() {
        // Hidden art is written too, hidden, so the file keeps it; the picture's box is that of
        // what shows.
        const std::vector<const doc::Path*> paths = paint::allPaths(document_);
        const paint::Box box = paint::artworkBox(document_);
        // Each side is at least one unit before the margin: a level line has no height, and a
        // viewBox of height 0 would show nothing.
        const double width = std::max(1.0f, box.width()) + 2 * options_.margin;
        const double height = std::max(1.0f, box.height()) + 2 * options_.margin;
        std::string body;
        // This must run before defs_ is looked at below, since artGroup fills it by way of
        // paintOf. Ids count from 1 in the order of allPaths, hidden paths included.
        for (size_t i = 0; i < paths.size(); ++i) body += artGroup(*paths[i], i + 1);

        std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The size and the viewBox are rounded up alike, so one artwork unit stays one SVG pixel:
        // 100.4 gives 101 in both.
        svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(std::ceil(width)) +
               "\" height=\"" + num(std::ceil(height)) + "\" viewBox=\"0 0 " +
               num(std::ceil(width)) + " " + num(std::ceil(height)) + "\">\n";
        if (!defs_.empty()) {
            svg += "<defs>\n";
            svg += defs_;
            svg += "</defs>\n";
        }
        // Artwork y grows upwards; the picture's downwards.
        svg += "<g transform=\"matrix(1 0 0 -1 " + num(options_.margin - box.left) + " " +
               num(options_.margin + box.top) + ")\">\n";
        // The body keeps artwork coordinates. With margin 10, left 5 and top 200, the matrix above
        // takes the corner (5, 200) to (10, 10).
        svg += body;
        svg += "</g>\n</svg>\n";
        return svg;
    }

  private:
    // Isolation keeps the blend modes of the layers within the group, while the path's own blend
    // mode and opacity act on the finished stack as a whole.
    std::string artGroup(const doc::Path& path, size_t number) {
        std::string group =
            "<g id=\"art-" + std::to_string(number) + "\" style=\"isolation:isolate";
        if (path.blendMode != doc::BlendMode::normal) {
            group += ";mix-blend-mode:" + std::string(doc::cssName(path.blendMode));
        }
        group += "\"";
        // Full opacity is SVG's default and is left out; a negative value is written as 0.
        if (path.opacity < 1) group += " opacity=\"" + num(std::max(0.0f, path.opacity)) + "\"";
        if (path.hidden) group += " visibility=\"hidden\"";
        group += ">\n";
        const std::string d = pathData(path);
        // Without an art style the path becomes a single element; with one, each painted layer
        // becomes an element of its own with the same geometry, in the order layersOf gives.
        if (document_.artStyle(path.artStyle) == nullptr)
            return group + ownPaint(path, d) + "</g>\n";
        for (const PaintLayer& layer : paint::layersOf(document_, path)) {
            const std::string paintRef = paintOf(layer);
            // A layer that paints nothing leaves no element behind.
            if (paintRef.empty()) continue;
            group += "<path d=\"" + d + "\"";
            if (layer.stroke) {
                group += " fill=\"none\" stroke=\"" + paintRef + "\" stroke-width=\"" +
                         num(layer.strokeWidth) + "\"";
            } else {
                group += " fill=\"" + paintRef + "\"";
            }
            if (layer.blendMode != doc::BlendMode::normal) {
                group +=
                    " style=\"mix-blend-mode:" + std::string(doc::cssName(layer.blendMode)) + "\"";
            }
            if (layer.opacity < 1)
                group += " opacity=\"" + num(std::max(0.0f, layer.opacity)) + "\"";
            group += "/>\n";
        }
        return group + "</g>\n";
    }

    // A path's own fill and stroke as one element, which SVG paints fill first, so that the
    // file reads back as the one path it was.
    std::string ownPaint(const doc::Path& path, const std::string& d) {
        // Fill needs an explicit "none", because SVG paints black where the attribute is missing.
        // A missing stroke paints nothing, so an empty text will do for it.
        std::string fill = "none", stroke;
        float width = 1;
        for (const PaintLayer& layer : paint::layersOf(document_, path)) {
            const std::string paintRef = paintOf(layer);
            if (layer.stroke) {
                stroke = paintRef;
                width = layer.strokeWidth;
            } else if (!paintRef.empty()) {
                fill = paintRef;
            }
        }
        // With nothing to paint there is no element, but artGroup still writes the group, empty.
        if (fill == "none" && stroke.empty()) return "";
        std::string element = "<path d=\"" + d + "\" fill=\"" + fill + "\"";
        if (!stroke.empty())
            element += " stroke=\"" + stroke + "\" stroke-width=\"" + num(width) + "\"";
        return element + "/>\n";
    }

    // A fill or stroke value, or empty when the layer paints nothing.
    std::string paintOf(const PaintLayer& layer) {
        if (!layer.gradient) {
            // Only a fully transparent colour counts as painting nothing here.
            const paint::Rgba color = paint::toSrgb(layer.color);
            return color.a == 0 ? "" : hexColor(color);
        }
        const paint::GradientPlacement& placement = *layer.gradient;
        if (placement.gradient == nullptr) return "";
        const doc::Matrix& m = placement.matrix;
        // The definition after its id; layers of one gradient in one placement share it.
        std::string element = " data-name=\"" + xmlEscaped(placement.gradient->name) +
                              "\" gradientUnits=\"userSpaceOnUse\"";
        if (placement.radial) {
            element += " cx=\"" + num(placement.center.x) + "\" cy=\"" + num(placement.center.y) +
                       "\" r=\"" + num(placement.radius) + "\" fx=\"" + num(placement.focal.x) +
                       "\" fy=\"" + num(placement.focal.y) + "\"";
        } else {
            element += " x1=\"" + num(placement.start.x) + "\" y1=\"" + num(placement.start.y) +
                       "\" x2=\"" + num(placement.end.x) + "\" y2=\"" + num(placement.end.y) + "\"";
        }
        // An identity matrix is SVG's default, so it is left out.
        if (m != doc::identityMatrix) {
            element += " gradientTransform=\"matrix(" + num(m[0]) + " " + num(m[1]) + " " +
                       num(m[2]) + " " + num(m[3]) + " " + num(m[4]) + " " + num(m[5]) + ")\"";
        }
        element += ">\n";
        for (const paint::ColorStop& stop : paint::renderStops(*placement.gradient)) {
            element += "<stop offset=\"";
            appendNum(element, stop.offset);
            element += "\" stop-color=\"";
            appendHexColor(element, stop.color);
            element += '"';
            if (stop.color.a < 1) {
                element += " stop-opacity=\"";
                appendNum(element, stop.color.a);
                element += '"';
            }
            element += "/>\n";
        }
        element += placement.radial ? "</radialGradient>\n" : "</linearGradient>\n";
        // The whole text after the id is the key, so two layers share a definition only when name,
        // geometry, matrix and stops are all written alike.
        auto [known, added] = definitions_.try_emplace(std::move(element), "");
        if (added) {
            // The size already counts the new entry, so the first id is gradient-1. The text was
            // moved into the map, which is why it is read back from there.
            known->second = "gradient-" + std::to_string(definitions_.size());
            defs_ += (placement.radial ? "<radialGradient id=\"" : "<linearGradient id=\"") +
                     known->second + "\"" + known->first;
        }
        return "url(#" + known->second + ")";
    }

    const doc::Document& document_;
    SvgOptions options_;
    // Definitions in order of first use; the map below has no order of its own, and writing from
    // it could change the file from one build to another.
    std::string defs_;
    std::unordered_map<std::string, std::string> definitions_;  // definition to its id
};

}  // namespace

std::string formatSvg(const doc::Document& document, const SvgOptions& options) {
    // The picture is complete before the kept document is added, so the writer knows nothing of
    // the metadata.
    std::string svg = SvgWriter(document, options).write();
    return options.keepDocument ? withKeptDocument(std::move(svg), document) : svg;
}

std::optional<std::string> writeSvgFile(const doc::Document& document,
                                        const std::filesystem::path& file,
                                        const SvgOptions& options) {
    // The whole text is made before replaceFile is called, so an exception while formatting leaves
    // an existing file untouched.
    return replaceFile(file, formatSvg(document, options));
}

}  // namespace nql::io
