// Art objects. The document holds paths only: bezier segments, a closed flag, attributes, a
// paint style, an applied art style, and the opacity and blend mode it is composited with.
#pragma once

#include <cstdint>
#include <vector>

#include "host/document/blend_mode.h"
#include "host/document/geometry.h"
#include "host/document/handle.h"
#include "host/document/paint_style.h"

namespace nql::doc {

// Attribute bits, as the matching-art query takes them in its mask and value.
enum ArtAttribute : uint32_t {
    selectedAttribute = 1,
    lockedAttribute = 2,
    hiddenAttribute = 4,
};
inline constexpr uint32_t allArtAttributes = selectedAttribute | lockedAttribute | hiddenAttribute;

struct Path {
    std::vector<Segment> segments;
    bool closed = false;
    bool selected = false;
    bool locked = false;
    bool hidden = false;
    PaintStyle style;
    ArtStyleHandle artStyle;  // null when no art style is applied
    float opacity = 1;        // 0..1
    BlendMode blendMode = BlendMode::normal;
    friend bool operator==(const Path&, const Path&) = default;
};

uint32_t attributesOf(const Path& path);

}  // namespace nql::doc
