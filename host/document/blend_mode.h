// The sixteen blend modes an art object or a paint field composites with: one table, read by the
// document (numbers), the SVG export and import (names) and the renderer (cairo's operators).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nql::doc {

// Each mode in the order the blend-mode popups and the "Mode" entry number them: its name here,
// its name as SVG's mix-blend-mode writes it, and the suffix of cairo's operator for it (the
// table names cairo's operators without including cairo, which only the renderer links).
#define NQL_BLEND_MODES(MODE)                      \
    MODE(normal, "normal", OVER)                   \
    MODE(multiply, "multiply", MULTIPLY)           \
    MODE(screen, "screen", SCREEN)                 \
    MODE(overlay, "overlay", OVERLAY)              \
    MODE(softLight, "soft-light", SOFT_LIGHT)      \
    MODE(hardLight, "hard-light", HARD_LIGHT)      \
    MODE(colorDodge, "color-dodge", COLOR_DODGE)   \
    MODE(colorBurn, "color-burn", COLOR_BURN)      \
    MODE(darken, "darken", DARKEN)                 \
    MODE(lighten, "lighten", LIGHTEN)              \
    MODE(difference, "difference", DIFFERENCE)     \
    MODE(exclusion, "exclusion", EXCLUSION)        \
    MODE(hue, "hue", HSL_HUE)                      \
    MODE(saturation, "saturation", HSL_SATURATION) \
    MODE(color, "color", HSL_COLOR)                \
    MODE(luminosity, "luminosity", HSL_LUMINOSITY)

enum class BlendMode : int32_t {
#define NQL_BLEND_MODE_ENUMERATOR(mode, css, cairo) mode,
    NQL_BLEND_MODES(NQL_BLEND_MODE_ENUMERATOR)
#undef NQL_BLEND_MODE_ENUMERATOR
};

inline constexpr int32_t blendModeCount = 16;

// The mode a number names, or nothing outside 0..15.
constexpr std::optional<BlendMode> blendModeNumbered(int64_t number) {
    if (number < 0 || number >= blendModeCount) return std::nullopt;
    return static_cast<BlendMode>(number);
}

constexpr int32_t numberOf(BlendMode mode) {
    return static_cast<int32_t>(mode);
}

// The mix-blend-mode name, and the mode such a name gives (exact, lower case).
std::string_view cssName(BlendMode mode);
std::optional<BlendMode> blendModeNamed(std::string_view css);

}  // namespace nql::doc
