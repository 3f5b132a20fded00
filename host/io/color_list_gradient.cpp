/*
 * Parses the list in one scan and stops at the first bad item with an error that quotes it. Stops
 * are made only afterwards, because their spacing depends on the final number of colours.
 */
#include "host/io/color_list_gradient.h"

#include <algorithm>
#include <string>
#include <vector>

namespace nql::io {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool looksLikeColorList(std::string_view text) {
    return text.starts_with('#');
}

doc::Result<doc::Gradient, FileError> gradientOfColorList(std::string_view text) {
    std::vector<doc::RgbColor> colors;
    size_t start = 0;
    // With <= an empty text or a trailing comma still yields one empty item, which fails the
    // length test. After the last item start is size + 1, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, end - start);
        bool ok = item.size() == 7 && item[0] == '#';
        float channels[3] = {0, 0, 0};
        for (size_t i = 0; ok && i < 3; ++i) {
            const int high = hexValue(item[1 + 2 * i]), low = hexValue(item[2 + 2 * i]);
            ok = high >= 0 && low >= 0;
            // "ff" gives 15 * 16 + 15 = 255, so 1.0. A bad digit clears ok, and the value is then
            // never used.
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        if (!ok) {
            return FileError{"colour " + std::to_string(colors.size() + 1) + " of the list, \"" +
                             std::string(item.substr(0, 20)) + "\": expected #rrggbb"};
        }
        if (colors.size() == maxListedColors) {
            return FileError{"more than " + std::to_string(maxListedColors) +
                             " colours in the list"};
        }
        colors.push_back({channels[0], channels[1], channels[2]});
        start = end + 1;
    }
    if (colors.size() < 2)
        return FileError{"a gradient needs at least two colours, \"#rrggbb,#rrggbb\""};
    doc::Gradient gradient{
        "Colours " + std::string(text.substr(0, 200)), doc::GradientType::linear, {}};
    for (size_t i = 0; i < colors.size(); ++i) {
        // At least two colours are present here, so the divisor is not zero; three colours land at
        // 0, 50 and 100.
        gradient.stops.push_back(
            {100.0f * static_cast<float>(i) / static_cast<float>(colors.size() - 1), 50,
             colors[i]});
    }
    return gradient;
}

}  // namespace nql::io
