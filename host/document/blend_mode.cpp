/*
 * Translates between blend modes and their mix-blend-mode names through one array whose index is
 * the mode's number.
 */
#include "host/document/blend_mode.h"

#include <array>

namespace nql::doc {

namespace {

constexpr std::array<std::string_view, blendModeCount> kCssNames{
#define NQL_BLEND_MODE_CSS_NAME(mode, css, cairo) css,
    NQL_BLEND_MODES(NQL_BLEND_MODE_CSS_NAME)
#undef NQL_BLEND_MODE_CSS_NAME
};

}  // namespace

std::string_view cssName(BlendMode mode) {
    const auto number = static_cast<size_t>(numberOf(mode));
    // A number outside the table reads as "normal"; a negative one turns into a huge size_t and
    // fails the same test.
    return number < kCssNames.size() ? kCssNames[number] : kCssNames[0];
}

std::optional<BlendMode> blendModeNamed(std::string_view css) {
    for (size_t i = 0; i < kCssNames.size(); ++i) {
        if (kCssNames[i] == css) return static_cast<BlendMode>(i);
    }
    return std::nullopt;
}

}  // namespace nql::doc
