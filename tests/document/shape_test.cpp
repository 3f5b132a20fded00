// The shape constructors: closed paths of the right number of anchors and extents, painted with
// the current paint style.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "host/document/document.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

// The y axis points up, so bottom is the smaller y and top the larger.
struct Bounds {
    float left, bottom, right, top;
};

// The box around the anchors (the oval's anchors are its four extreme points).
Bounds anchorBounds(const Path& path) {
    // Starts inside out, so that the first anchor sets all four sides. A path without anchors
    // would leave it that way.
    Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Segment& s : path.segments) {
        b.left = std::min(b.left, s.p.x);
        b.right = std::max(b.right, s.p.x);
        b.bottom = std::min(b.bottom, s.p.y);
        b.top = std::max(b.top, s.p.y);
    }
    return b;
}

// make takes the document as an argument because each test builds its own; the cases themselves
// are set up before any document exists.
struct ShapeCase {
    const char* label;
    std::function<Result<ArtHandle>(Document&)> make;
    size_t anchors;
    Bounds bounds;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.label;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, HasItsAnchorsAndExtents) {
    const ShapeCase& c = GetParam();
    Document doc;
    // A reference into the document, so doc has to outlive it and nothing is added while it is in
    // use.
    const Path& shape = *doc.path(c.make(doc).value());

    EXPECT_TRUE(shape.closed);
    EXPECT_EQ(shape.segments.size(), c.anchors);
    const Bounds b = anchorBounds(shape);
    // Polygon and star corners come from sines and cosines, and the expected values are rounded
    // too.
    constexpr float tolerance = 1e-3f;
    EXPECT_NEAR(b.left, c.bounds.left, tolerance);
    EXPECT_NEAR(b.bottom, c.bounds.bottom, tolerance);
    EXPECT_NEAR(b.right, c.bounds.right, tolerance);
    EXPECT_NEAR(b.top, c.bounds.top, tolerance);
}

// Centre (10, 20); the polygons' first corner is straight above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeTest,
    ::testing::Values(ShapeCase{"Rectangle",
                                [](Document& d) {
                                    // Width and height are full sizes around the centre: x runs
                                    // from 10 - 300 to 10 + 300, y from 20 - 150 to 20 + 150.
                                    return d.newRectangle({10, 20}, 600, 300);
                                },
                                4,
                                {-290, -130, 310, 170}},
                      ShapeCase{"Oval",
                                [](Document& d) {
                                    // Also full width and height, not radii: the left end is 10 -
                                    // 30 = -20.
                                    return d.newOval({10, 20}, 60, 40);
                                },
                                4,
                                {-20, 0, 40, 40}},
                      ShapeCase{"Triangle",
                                [](Document& d) {
                                    // 100 is the distance from the centre to a corner. The two
                                    // lower corners lie 120 degrees from the top one, 100 * sin
                                    // 120 = 86.6025 to the side and 50 below the centre.
                                    return d.newRegularPolygon(3, {10, 20}, 100);
                                },
                                3,
                                {10 - 86.6025f, 20 - 50, 10 + 86.6025f, 120}},
                      ShapeCase{"Hexagon",
                                [](Document& d) {
                                    // Corners every 60 degrees put one straight above and one
                                    // straight below the centre, so the hexagon is taller than
                                    // wide.
                                    return d.newRegularPolygon(6, {10, 20}, 100);
                                },
                                6,
                                {10 - 86.6025f, -80, 10 + 86.6025f, 120}},
                      ShapeCase{"Star4",
                                [](Document& d) {
                                    // Each point brings an outer and an inner corner, so 4 points
                                    // give 8 anchors. The larger radius alone sets the extents.
                                    return d.newStar(4, {10, 20}, 100, 30);
                                },
                                8,
                                {-90, -80, 110, 120}},
                      ShapeCase{"Star12",
                                [](Document& d) {
                                    // Here the second radius is the larger. Its corners lie half a
                                    // step, 15 degrees, off the vertical, so the extents reach 200
                                    // * cos 15 = 193.185 and not the full 200.
                                    return d.newStar(12, {10, 20}, 50, 200);
                                },
                                24,
                                {10 - 193.185f, 20 - 193.185f, 10 + 193.185f, 20 + 193.185f}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ShapeTest, StarPointsAlternateBetweenTheTwoRadii) {
    Document doc;
    const Path& star = *doc.path(doc.newStar(5, {3, 4}, 100, 40).value());
    for (size_t k = 0; k < star.segments.size(); ++k) {
        const Point p = star.segments[k].p;
        // Even corners lie on the first radius and odd ones on the second.
        EXPECT_NEAR(std::hypot(p.x - 3, p.y - 4), k % 2 == 0 ? 100 : 40, 1e-3) << "corner " << k;
    }
    // The first corner is straight above the centre (3, 4), at 4 + 100.
    EXPECT_NEAR(star.segments[0].p.x, 3, 1e-4);
    EXPECT_NEAR(star.segments[0].p.y, 104, 1e-4);
}

TEST(ShapeTest, OvalIsMadeOfCurvesThroughItsExtremes) {
    Document doc;
    const Path& oval = *doc.path(doc.newOval({0, 0}, 200, 100).value());
    // At the top, the curve runs horizontally: its control points lie left and right of it.
    const Segment& top = oval.segments[0];
    EXPECT_EQ(top.p, (Point{0, 50}));
    // The usual cubic approximation of a quarter circle puts the control points at about 0.55228
    // of the radius: half the width, 100, gives 55.228.
    EXPECT_NEAR(top.out.x, 55.228f, 1e-2);
    EXPECT_NEAR(top.in.x, -55.228f, 1e-2);
    EXPECT_EQ(top.out.y, 50);
}

TEST(ShapeTest, ReversedShapeRunsTheOtherWayFromTheSameStart) {
    Document doc;
    // Both paths are copied, so adding the second shape cannot disturb the first while they are
    // compared.
    const Path forward = *doc.path(doc.newRegularPolygon(5, {0, 0}, 10).value());
    const Path reversed = *doc.path(doc.newRegularPolygon(5, {0, 0}, 10, true).value());
    ASSERT_EQ(reversed.segments.size(), 5u);
    EXPECT_EQ(reversed.segments[0], forward.segments[0]);
    // Corner 0 stays the start and the rest run backwards: reversed 1 is forward 4, reversed 2 is
    // forward 3.
    for (size_t k = 1; k < 5; ++k) EXPECT_EQ(reversed.segments[k], forward.segments[5 - k]);
}

TEST(ShapeTest, NewShapeGetsTheCurrentStyleAndGoesOnTop) {
    Document doc;
    PaintStyle style;
    style.fill = {true, RgbColor{0.2f, 0.4f, 0.6f}};
    ASSERT_TRUE(doc.setCurrentStyle(style));
    (void)doc.newRectangle({0, 0}, 1, 1).value();
    const ArtHandle top = doc.newOval({0, 0}, 1, 1).value();

    EXPECT_EQ(doc.path(top)->style, style);
    // The art order runs from bottom to top, so the second shape made is at index 1.
    EXPECT_EQ(doc.artAt(1).value(), top);
    EXPECT_FALSE(doc.path(top)->selected);
}

TEST(ShapeTest, UnusableArgumentsAreRefused) {
    Document doc;
    EXPECT_EQ(doc.newRegularPolygon(2, {0, 0}, 10).status(), Status(Error::invalidValue));
    EXPECT_EQ(doc.newStar(1, {0, 0}, 10, 5).status(), Status(Error::invalidValue));
    // A star has two corners for each point, so this many points asks for twice the limit.
    EXPECT_EQ(doc.newStar(maxShapeCorners, {0, 0}, 10, 5).status(), Status(Error::invalidValue));
    EXPECT_EQ(doc.newRectangle({NAN, 0}, 10, 5).status(), Status(Error::invalidValue));
    EXPECT_EQ(doc.newOval({0, 0}, INFINITY, 5).status(), Status(Error::invalidValue));
    // Arguments are refused before any art is added.
    EXPECT_EQ(doc.artCount(), 0u);
}

}  // namespace
}  // namespace nql::doc
