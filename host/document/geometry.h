// Points, bezier segments and matrices of the artwork. Artwork coordinates have y growing
// upwards; every real is single precision, as the plug-ins exchange them with the host.
#pragma once

#include <array>

namespace nql::doc {

struct Point {
    float x = 0;
    float y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// One anchor of a bezier path with its two control points: `in` shapes the curve arriving at
// `p`, `out` the curve leaving it. A corner without curves has in == out == p.
struct Segment {
    Point p;
    Point in;
    Point out;

    friend bool operator==(const Segment&, const Segment&) = default;
};

inline Segment cornerSegment(Point p) {
    return {p, p, p};
}

// A 2-D affine matrix [a, b, c, d, tx, ty]: x' = a x + c y + tx, y' = b x + d y + ty.
using Matrix = std::array<float, 6>;
inline constexpr Matrix identityMatrix{1, 0, 0, 1, 0, 0};

}  // namespace nql::doc
