// Compositing a row of premultiplied ARGB pixels onto another with a separable blend mode (one
// whose result in each colour channel depends on that channel alone), by the formulas cairo and
// SVG share: result = s (1 - da) + d (1 - sa) + sa da B(s / sa, d / da).
#pragma once

#include <cstdint>

#include "host/document/blend_mode.h"

namespace nql::render {

// Normal through exclusion; hue, saturation, colour and luminosity mix the channels.
constexpr bool isSeparable(doc::BlendMode mode) {
    return doc::numberOf(mode) <= doc::numberOf(doc::BlendMode::exclusion);
}

// dst[i] = src[i] blended onto dst[i], for a separable mode.
void blendRow(doc::BlendMode mode, const uint32_t* src, uint32_t* dst, int count);

}  // namespace nql::render
