/*
 * Builds the palette text in two passes: every swatch with a single colour goes in
 * unconditionally, then a gradient stop goes in only when its colour is not listed yet. Colours
 * are compared after rounding to bytes, so two stops that round alike count as one. The swatches
 * must come first, so that a colour held by both keeps the swatch's name.
 */
#include "host/io/gpl_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/io/gradient_export.h"
#include "host/io/imported_name.h"

namespace nql::io {

namespace {

using Rgb8 = std::array<int, 3>;

Rgb8 rgb8(const paint::Rgba& color) {
    auto byte = [](double v) {
        // Clamping first keeps the result within 0..255; 0.5 becomes lround(127.5) = 128.
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b)};
}

class Palette {
  public:
    void add(const Rgb8& color, const std::string& name, bool unlessListed) {
        if (unlessListed && std::find(colors_.begin(), colors_.end(), color) != colors_.end())
            return;
        colors_.push_back(color);
        char line[32];
        // Three numbers of at most three digits with their separators take 12 characters, well
        // within the buffer.
        std::snprintf(line, sizeof line, "%3d %3d %3d\t", color[0], color[1], color[2]);
        // A name is the rest of its line.
        text_ += line + importedName(name, "Colour") + "\n";
    }
    const std::string& text() const { return text_; }

  private:
    std::vector<Rgb8> colors_;
    std::string text_;
};

}  // namespace

std::string formatGpl(const doc::Document& document, std::string_view paletteName) {
    Palette palette;
    for (size_t i = 0; i < document.swatchCount(); ++i) {
        const doc::Swatch* swatch = document.swatch(*document.swatchAt(i));
        if (swatch == nullptr || std::holds_alternative<doc::NoColor>(swatch->color) ||
            std::holds_alternative<doc::GradientFill>(swatch->color)) {
            continue;
        }
        palette.add(rgb8(paint::toSrgb(swatch->color)), swatch->name, false);
    }
    for (const doc::Gradient* gradient : gradientsOf(document)) {
        const auto stops = stopsInRampOrder(*gradient);
        for (size_t k = 0; k < stops.size(); ++k) {
            // The number counts stops and not entries, so a skipped repeat leaves a gap, such as
            // stop 1 followed by stop 3.
            palette.add(rgb8(stopColor(stops[k])),
                        gradient->name + ", stop " + std::to_string(k + 1), true);
        }
    }
    return "GIMP Palette\nName: " + importedName(paletteName, "NQL palette") + "\nColumns: 0\n#\n" +
           palette.text();
}

}  // namespace nql::io
