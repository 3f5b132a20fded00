// The document records that cross between host and plug-ins: colours, gradient stops, paint
// styles, placements and points. Plain data of 32-bit fields; reals are single precision.
#pragma once

#include <cstdint>

#include "shell/api/references.h"

extern "C" {

// Colour models of a document.
inline constexpr int16_t kColorModelGray = 0;
inline constexpr int16_t kColorModelRgb = 1;
inline constexpr int16_t kColorModelCmyk = 2;

// Colour kinds.
inline constexpr int32_t kGrayColor = 0;      // values[0]: gray level, 0 white .. 1 black
inline constexpr int32_t kFourColor = 1;      // values[0..3]: cyan, magenta, yellow, black
inline constexpr int32_t kPatternColor = 2;   // carried through unchanged
inline constexpr int32_t kCustomColor = 3;    // custom.color, custom.tint
inline constexpr int32_t kGradientColor = 4;  // gradient
inline constexpr int32_t kThreeColor = 5;     // values[0..2]: red, green, blue
inline constexpr int32_t kNoColor = 6;        // paints nothing

// The gradient part of a colour: which gradient and how it lies on the art.
struct GradientFill {
    GradientRef gradient;
    float originH, originV;  // document units
    float angle;             // degrees
    float length;
    float matrix[6];     // a, b, c, d, tx, ty
    float hiliteAngle;   // degrees
    float hiliteLength;  // fraction of the length
};

struct CustomColorValue {
    CustomColorRef color;  // never touched by colour arithmetic
    float tint;            // overlays values[1]
};

struct Color {
    int32_t kind;
    union {
        float values[4];
        CustomColorValue custom;
        GradientFill gradient;
    };
};

// Gradient types.
inline constexpr int32_t kLinearGradient = 0;
inline constexpr int32_t kRadialGradient = 1;

// One stop of a gradient. The host keeps midpoints within 13..87 and ramp points within 0..100.
struct GradientStop {
    float midPoint;   // percent of the way to the next stop where the colours meet
    float rampPoint;  // percent along the gradient
    Color color;
};

struct FillStyle {
    int32_t paint;  // 1: the fill paints
    Color color;
    int32_t overprint;
};

struct StrokeStyle {
    int32_t paint;  // 1: the stroke paints
    Color color;
    int32_t overprint;
    float width;
    float miterLimit;
    int32_t cap;   // 0 butt, 1 round, 2 projecting
    int32_t join;  // 0 miter, 1 round, 2 bevel
};

struct PathStyle {
    FillStyle fill;
    StrokeStyle stroke;
    int32_t evenOdd;
};

// Where a paint field's gradient lies, relative to the art's bounds.
struct FillPlacement {
    float originX, originY;  // fractions of the bounds
    float length;
};

struct RealPoint {
    float h, v;
};

struct ViewPoint {
    int32_t h, v;  // pixels of a view
};

// Art types and attributes that matching-art queries name.
inline constexpr int16_t kArtTypePath = 2;
inline constexpr int16_t kArtTypeCompoundPath = 8;
inline constexpr int32_t kArtSelected = 1;
inline constexpr int32_t kArtLocked = 2;
inline constexpr int32_t kArtHidden = 4;

struct MatchingArtSpec {
    int16_t type;
    int32_t whichAttributes;  // the attribute bits to compare
    int32_t attributes;       // their wanted values
};

// Blend modes, as paint fields' "Mode" and art objects carry them.
inline constexpr int32_t kBlendModeCount = 16;  // 0 normal .. 15 luminosity

}  // extern "C"
