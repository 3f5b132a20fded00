/*
 * Reduces a document to five counts and one digest per path, then turns two such snapshots into
 * the differences a run reports. snapshotOf() is taken before and after the run, changesBetween()
 * subtracts the counts and compares the digests by path handle, and changeText() and changeJson()
 * print the result. Each digest covers a byte string built by lookOf() through the put()
 * overloads, so what those write, and in which order, decides what counts as a visible change.
 */
#include "app/run_summary.h"

#include <cstdint>
#include <type_traits>
#include <variant>

#include "host/paint/paint_layers.h"

namespace nql::app {

namespace {

// A look is kept as the bytes of its values, which are equal exactly when the values are.
template <class Value>
void put(std::string& out, Value value) {
    // Rejects types such as std::string, whose own bytes would hold a pointer and not the text.
    static_assert(std::is_trivially_copyable_v<Value>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Written coordinate by coordinate, so padding bytes could never enter the look.
void put(std::string& out, const doc::Point& p) {
    put(out, p.x);
    put(out, p.y);
}

void put(std::string& out, const doc::Color& color) {
    // The kind of colour goes first, so two kinds whose channel values have the same bytes still
    // differ.
    put(out, static_cast<uint8_t>(color.index()));
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, doc::GrayColor>) {
                put(out, c.gray);
            } else if constexpr (std::is_same_v<C, doc::RgbColor>) {
                for (float channel : {c.red, c.green, c.blue}) put(out, channel);
            } else if constexpr (std::is_same_v<C, doc::CmykColor>) {
                for (float channel : {c.cyan, c.magenta, c.yellow, c.black}) put(out, channel);
            } else if constexpr (std::is_same_v<C, doc::CustomColor>) {
                // The length goes before the name, so the name's end and the tint's start cannot
                // be mistaken for each other.
                put(out, c.name.size());
                out += c.name;
                put(out, c.tint);
            }
            // No colour has nothing more, and a gradient is drawn from its placement below.
        },
        color);
}

// Everything a picture of the path shows, its gradients by content rather than by handle.
std::string lookOf(const doc::Document& document, const doc::Path& path) {
    std::string out;
    put(out, path.closed);
    put(out, path.hidden);
    put(out, path.opacity);
    put(out, path.blendMode);
    // The count marks where the segments end and the paint layers begin.
    put(out, path.segments.size());
    for (const doc::Segment& segment : path.segments) {
        put(out, segment.p);
        put(out, segment.in);
        put(out, segment.out);
    }
    for (const paint::PaintLayer& layer : paint::layersOf(document, path)) {
        put(out, '|');
        put(out, layer.stroke);
        put(out, layer.strokeWidth);
        put(out, layer.blendMode);
        put(out, layer.opacity);
        put(out, layer.color);
        // A layer without a gradient ends here; its plain colour is already written.
        if (!layer.gradient || layer.gradient->gradient == nullptr) continue;
        const paint::GradientPlacement& placed = *layer.gradient;
        put(out, placed.radial);
        for (const doc::Point& p : {placed.start, placed.end, placed.center, placed.focal})
            put(out, p);
        put(out, placed.radius);
        for (float m : placed.matrix) put(out, m);
        // Stops are written by value, so a new gradient handle with equal stops and placement
        // gives the same digest.
        put(out, placed.gradient->stops.size());
        for (const doc::GradientStop& stop : placed.gradient->stops) {
            put(out, stop.rampPoint);
            put(out, stop.midPoint);
            put(out, stop.opacity);
            put(out, stop.color);
        }
    }
    return out;
}

}  // namespace

DocumentSnapshot snapshotOf(const doc::Document& document) {
    // The values follow the field order of DocumentSnapshot, and looks starts empty.
    DocumentSnapshot snapshot{document.artCount(),    document.gradientCount(),
                              document.swatchCount(), document.artStyleCount(),
                              document.symbolCount(), {}};
    for (size_t i = 0; i < document.artCount(); ++i) {
        const auto handle = document.artAt(i);
        if (!handle) continue;
        // Art that is not a path adds to the art count but gets no digest.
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
    // Both counts are converted to signed before subtracting: from 5 to 3 gives -2, where size_t
    // would wrap round.
    auto delta = [](size_t was, size_t now) {
        return static_cast<long>(now) - static_cast<long>(was);
    };
    DocumentChanges changes{
        delta(before.art, after.art),           delta(before.gradients, after.gradients),
        delta(before.swatches, after.swatches), delta(before.artStyles, after.artStyles),
        delta(before.symbols, after.symbols),   0};
    // Handles found in one snapshot alone are skipped here, since the art count covers added and
    // removed paths.
    for (const auto& [handle, look] : after.looks) {
        const auto was = before.looks.find(handle);
        if (was != before.looks.end() && was->second != look) ++changes.changedPaths;
    }
    return changes;
}

std::string changeText(const DocumentChanges& changes) {
    std::string text;
    // Zero deltas are left out. A plus sign is added by hand, while std::to_string brings the
    // minus: 1 and -2 give "+1 art, -2 gradients".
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
    // This is a count and not a difference, so it carries no sign.
    if (changes.changedPaths > 0) {
        text += (text.empty() ? "" : ", ") + std::to_string(changes.changedPaths) +
                (changes.changedPaths == 1 ? " path changed" : " paths changed");
    }
    return text.empty() ? "no change to the document" : text;
}

// Unlike the text, the JSON keeps the zeros, so its keys are the same after each run.
nlohmann::json changeJson(const DocumentChanges& changes) {
    return {{"art", changes.art},           {"gradients", changes.gradients},
            {"swatches", changes.swatches}, {"artStyles", changes.artStyles},
            {"symbols", changes.symbols},   {"changedPaths", changes.changedPaths}};
}

}  // namespace nql::app
