// The paint style of a path: a fill and a stroke. The document's current paint style is the one
// new artwork gets.
#pragma once

#include "host/document/color.h"

namespace nql::doc {

struct Fill {
    bool on = false;
    Color color;
    friend bool operator==(const Fill&, const Fill&) = default;
};

struct Stroke {
    bool on = false;
    Color color;
    float width = 1;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

struct PaintStyle {
    Fill fill;
    Stroke stroke;
    friend bool operator==(const PaintStyle&, const PaintStyle&) = default;
};

bool isFinite(const PaintStyle& style);

// The style a fraction t of the way from a to b (limited to 0..1): colours blend as
// interpolate(Color) does, the stroke width blends, and the on/off switches take the nearer end.
PaintStyle interpolate(const PaintStyle& a, const PaintStyle& b, float t);

}  // namespace nql::doc
