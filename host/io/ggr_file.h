// GIMP gradient files (.ggr): a name and segments, each from `left` to `right` with a `middle`
// where its colours are half mixed, a blending curve and a colouring (RGB, or HSV turning either
// way round the hue circle). The colours are what GIMP draws from the file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/result.h"
#include "host/io/document_file.h"

namespace nql::io {

inline constexpr size_t maxGgrSegments = 10000;

// red, green, blue, alpha, each 0..1
using GgrColor = std::array<double, 4>;

enum class GgrBlend { linear = 0, curved, sine, sphereIncreasing, sphereDecreasing, step };
enum class GgrColoring { rgb = 0, hsvCounterClockwise, hsvClockwise };

struct GgrSegment {
    double left = 0, middle = 0.5, right = 1;
    GgrColor leftColor{0, 0, 0, 1}, rightColor{1, 1, 1, 1};
    GgrBlend blend = GgrBlend::linear;
    GgrColoring coloring = GgrColoring::rgb;
    // An end that takes the painter's foreground or background colour, which a file cannot
    // know; the colour written in the file stands for it.
    bool paintersColor = false;
};

struct GgrGradient {
    std::string name;
    std::vector<GgrSegment> segments;  // in order, each starting where the one before ends
};

// `fileName` is only used in messages.
doc::Result<GgrGradient, FileError> parseGgr(std::string_view text, std::string_view fileName);
// The file's text: "GIMP Gradient", the name, the count and one line per segment, numbers as the
// shortest decimals that read back as the same single-precision values.
std::string formatGgr(const GgrGradient& gradient);

// How far from the left colour to the right one a segment is at `position` (left..right): 0..1
// by its blending curve.
double ggrFactor(const GgrSegment& segment, double position);
// The segment's colour at `position`.
GgrColor ggrSegmentColor(const GgrSegment& segment, double position);

// Hue (0..1), saturation, value and alpha of an RGBA colour.
GgrColor ggrToHsv(const GgrColor& color);
// How far an HSV segment turns round the hue circle from its left colour to its right one, as a
// fraction of the circle: positive counter-clockwise (the hue grows), negative clockwise.
double ggrHueTurn(const GgrSegment& segment);

}  // namespace nql::io
