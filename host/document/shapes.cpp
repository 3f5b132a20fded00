/*
 * Builds shape outlines as lists of anchors, each a point with its incoming and outgoing control
 * points. The rectangle, polygon and star are made of plain corners, the last two through one
 * helper that asks a callback for each corner's radius. Nothing is stored between calls, and a
 * corner count must not be negative, as reserve would see it as a huge size.
 */
#include "host/document/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace nql::doc {
namespace {

// The corners of a polygon whose corner k lies at `radius(k)`, stepping clockwise from the top.
template <class Radius>
std::vector<Segment> cornersOnCircles(int32_t corners, Point center, Radius radius) {
    std::vector<Segment> segments;
    segments.reserve(static_cast<size_t>(corners));
    for (int32_t k = 0; k < corners; ++k) {
        // Starting a quarter turn up and subtracting gives the clockwise order: four corners fall
        // at 90, 0, -90 and -180 degrees.
        const double angle = std::numbers::pi / 2 - 2 * std::numbers::pi * k / corners;
        const double r = radius(k);
        segments.push_back(cornerSegment({static_cast<float>(center.x + r * std::cos(angle)),
                                          static_cast<float>(center.y + r * std::sin(angle))}));
    }
    return segments;
}

}  // namespace

std::vector<Segment> rectangleOutline(Point center, float width, float height) {
    const float left = center.x - width / 2, right = center.x + width / 2;
    const float top = center.y + height / 2, bottom = center.y - height / 2;
    return {cornerSegment({left, top}), cornerSegment({right, top}), cornerSegment({right, bottom}),
            cornerSegment({left, bottom})};
}

std::vector<Segment> ovalOutline(Point center, float width, float height) {
    // The control distance that makes four cubic curves the closest fit of an ellipse.
    constexpr double kappa = 4 * (std::numbers::sqrt2 - 1) / 3;
    const float rx = width / 2, ry = height / 2;
    const auto kx = static_cast<float>(kappa * rx), ky = static_cast<float>(kappa * ry);
    const float x = center.x, y = center.y;
    return {
        {{x, y + ry}, {x - kx, y + ry}, {x + kx, y + ry}},  // top
        {{x + rx, y}, {x + rx, y + ky}, {x + rx, y - ky}},  // right
        {{x, y - ry}, {x + kx, y - ry}, {x - kx, y - ry}},  // bottom
        {{x - rx, y}, {x - rx, y - ky}, {x - rx, y + ky}},  // left
    };
}

std::vector<Segment> regularPolygonOutline(int32_t sides, Point center, float radius) {
    return cornersOnCircles(sides, center, [&](int32_t) { return radius; });
}

std::vector<Segment> starOutline(int32_t points, Point center, float radius1, float radius2) {
    // The count is even, so the alternation also holds across the closing edge from the last
    // corner to the first.
    return cornersOnCircles(2 * points, center,
                            [&](int32_t k) { return k % 2 == 0 ? radius1 : radius2; });
}

std::vector<Segment> reversedOutline(std::vector<Segment> segments) {
    // A B C D becomes A D C B. The size test keeps begin() + 1 valid for an empty list.
    if (segments.size() > 1) std::reverse(segments.begin() + 1, segments.end());
    for (Segment& s : segments) std::swap(s.in, s.out);
    return segments;
}

}  // namespace nql::doc
