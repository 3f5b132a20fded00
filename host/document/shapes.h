// The outlines of the constructed shapes, as closed bezier paths. Every outline runs clockwise
// (artwork y grows upwards); the rectangle starts at its top-left corner, the others at the point
// straight above the centre.
#pragma once

#include <cstdint>
#include <vector>

#include "host/document/geometry.h"

namespace nql::doc {

// `width` by `height`, centred.
std::vector<Segment> rectangleOutline(Point center, float width, float height);
// The ellipse inscribed in the same rectangle, as four curves.
std::vector<Segment> ovalOutline(Point center, float width, float height);
// `sides` corners on the circle of `radius`.
std::vector<Segment> regularPolygonOutline(int32_t sides, Point center, float radius);
// 2 × `points` corners, alternately on the circles of `radius1` (the first) and `radius2`.
std::vector<Segment> starOutline(int32_t points, Point center, float radius1, float radius2);

// The same outline run the other way: the first anchor stays first, the curves keep their shape.
std::vector<Segment> reversedOutline(std::vector<Segment> segments);

}  // namespace nql::doc
