#include "app/run_summary.h"

#include <sstream>
#include <variant>

#include "host/paint/paint_layers.h"

namespace nql::app {

namespace {

void write(std::ostream& out, const doc::Point& p) {
    out << p.x << ',' << p.y << ';';
}

void write(std::ostream& out, const doc::Color& color) {
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, doc::GrayColor>)
                out << "gray " << c.gray;
            else if constexpr (std::is_same_v<C, doc::RgbColor>)
                out << "rgb " << c.red << ',' << c.green << ',' << c.blue;
            else if constexpr (std::is_same_v<C, doc::CmykColor>)
                out << "cmyk " << c.cyan << ',' << c.magenta << ',' << c.yellow << ',' << c.black;
            else if constexpr (std::is_same_v<C, doc::CustomColor>)
                out << "custom " << c.name << ',' << c.tint;
            else if constexpr (std::is_same_v<C, doc::NoColor>)
                out << "none";
            else
                out << "gradient";  // drawn from its placement below
        },
        color);
    out << ';';
}

// Everything a picture of the path shows, its gradients by content rather than by handle.
std::string lookOf(const doc::Document& document, const doc::Path& path) {
    std::ostringstream out;
    out.precision(9);
    out << path.closed << path.hidden << ' ' << path.opacity << ' '
        << static_cast<int>(path.blendMode) << ';';
    for (const doc::Segment& segment : path.segments) {
        write(out, segment.p);
        write(out, segment.in);
        write(out, segment.out);
    }
    for (const paint::PaintLayer& layer : paint::layersOf(document, path)) {
        out << '|' << layer.stroke << ' ' << layer.strokeWidth << ' '
            << static_cast<int>(layer.blendMode) << ' ' << layer.opacity << ';';
        write(out, layer.color);
        if (!layer.gradient || layer.gradient->gradient == nullptr) continue;
        const paint::GradientPlacement& placed = *layer.gradient;
        out << placed.radial << ';';
        for (const doc::Point& p : {placed.start, placed.end, placed.center, placed.focal})
            write(out, p);
        out << placed.radius << ';';
        for (float m : placed.matrix) out << m << ',';
        for (const doc::GradientStop& stop : placed.gradient->stops) {
            out << stop.rampPoint << ' ' << stop.midPoint << ' ' << stop.opacity << ' ';
            write(out, stop.color);
        }
    }
    return out.str();
}

}  // namespace

DocumentSnapshot snapshotOf(const doc::Document& document) {
    DocumentSnapshot snapshot{document.artCount(),    document.gradientCount(),
                              document.swatchCount(), document.artStyleCount(),
                              document.symbolCount(), {}};
    for (size_t i = 0; i < document.artCount(); ++i) {
        const auto handle = document.artAt(i);
        if (!handle) continue;
        if (const doc::Path* path = document.path(*handle))
            snapshot.looks[handle->value] = io::sha256(lookOf(document, *path));
    }
    return snapshot;
}

bool DocumentChanges::none() const {
    return art == 0 && gradients == 0 && swatches == 0 && artStyles == 0 && symbols == 0 &&
           changedPaths == 0;
}

DocumentChanges changesBetween(const DocumentSnapshot& before, const DocumentSnapshot& after) {
    auto delta = [](size_t was, size_t now) {
        return static_cast<long>(now) - static_cast<long>(was);
    };
    DocumentChanges changes{
        delta(before.art, after.art),           delta(before.gradients, after.gradients),
        delta(before.swatches, after.swatches), delta(before.artStyles, after.artStyles),
        delta(before.symbols, after.symbols),   0};
    for (const auto& [handle, look] : after.looks) {
        const auto was = before.looks.find(handle);
        if (was != before.looks.end() && was->second != look) ++changes.changedPaths;
    }
    return changes;
}

std::string changeText(const DocumentChanges& changes) {
    std::string text;
    auto add = [&](long delta, const char* one, const char* many) {
        if (delta == 0) return;
        text += (text.empty() ? "" : ", ") + std::string(delta > 0 ? "+" : "") +
                std::to_string(delta) + " " + (delta == 1 || delta == -1 ? one : many);
    };
    add(changes.art, "art", "art");
    add(changes.gradients, "gradient", "gradients");
    add(changes.swatches, "swatch", "swatches");
    add(changes.artStyles, "art style", "art styles");
    add(changes.symbols, "symbol", "symbols");
    if (changes.changedPaths > 0) {
        text += (text.empty() ? "" : ", ") + std::to_string(changes.changedPaths) +
                (changes.changedPaths == 1 ? " path changed" : " paths changed");
    }
    return text.empty() ? "no change to the document" : text;
}

nlohmann::json changeJson(const DocumentChanges& changes) {
    return {{"art", changes.art},           {"gradients", changes.gradients},
            {"swatches", changes.swatches}, {"artStyles", changes.artStyles},
            {"symbols", changes.symbols},   {"changedPaths", changes.changedPaths}};
}

}  // namespace nql::app
