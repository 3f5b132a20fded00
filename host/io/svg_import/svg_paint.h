// The fill and stroke values of SVG: none, a colour, currentColor, or url(#id) with an optional
// fallback for when the reference names nothing that can paint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/io/svg_import/svg_color.h"

namespace nql::io::svg {

struct Paint {
    enum Kind { none, color, currentColor, reference };
    Kind kind = none;
    Rgba rgba;       // kind color
    std::string id;  // kind reference
    // For a reference: what paints in its place when it names no gradient.
    Kind fallback = none;
    Rgba fallbackRgba;

    static Paint ofColor(Rgba color) {
        Paint paint;
        paint.kind = Paint::color;
        paint.rgba = color;
        return paint;
    }
};

// Nothing when the text is not a paint.
std::optional<Paint> parsePaint(std::string_view text);

}  // namespace nql::io::svg
