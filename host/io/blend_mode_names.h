// The sixteen blend modes by the names SVG's and CSS's mix-blend-mode give them, in the order
// the documents number them.
#pragma once

#include <cstdint>

namespace nql::io {

inline const char* blendModeName(int32_t mode) {
    static constexpr const char* kNames[16] = {
        "normal",      "multiply",   "screen", "overlay",   "soft-light", "hard-light",
        "color-dodge", "color-burn", "darken", "lighten",   "difference", "exclusion",
        "hue",         "saturation", "color",  "luminosity"};
    return mode >= 0 && mode < 16 ? kNames[mode] : "normal";
}

}  // namespace nql::io
