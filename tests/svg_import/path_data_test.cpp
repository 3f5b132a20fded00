// Path data as SVG writes it: every command, absolute and relative, the shorthand of repeated
// arguments and packed numbers, arcs as cubic pieces, and data that stops making sense.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/io/svg_import/svg_path_data.h"

namespace nql::io::svg {
namespace {

constexpr size_t kNoLimit = 1000000;

std::vector<Vec> anchorsOf(const PathData& data, size_t subpath = 0) {
    std::vector<Vec> points;
    if (subpath < data.subpaths.size()) {
        for (const Anchor& anchor : data.subpaths[subpath].anchors) points.push_back(anchor.p);
    }
    return points;
}

MATCHER_P2(IsNear, point, tolerance, "") {
    return std::abs(arg.x - point.x) <= tolerance && std::abs(arg.y - point.y) <= tolerance;
}

Vec cubicAt(Vec p0, Vec c1, Vec c2, Vec p1, double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p1;
}

struct AnchorCase {
    const char* data;
    std::vector<Vec> anchors;
};

void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << '"' << c.data << '"';
}

class PathAnchorsTest : public ::testing::TestWithParam<AnchorCase> {};

// The anchors each command leads to, absolute and relative.
TEST_P(PathAnchorsTest, LeadToTheAnchors) {
    const PathData data = parsePathData(GetParam().data, kNoLimit);
    EXPECT_FALSE(data.error) << *data.error;
    ASSERT_EQ(data.subpaths.size(), 1u);
    EXPECT_EQ(anchorsOf(data), GetParam().anchors);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PathAnchorsTest,
    ::testing::Values(AnchorCase{"M10 20 L30 40", {{10, 20}, {30, 40}}},
                      AnchorCase{"m10 20 l30 40", {{10, 20}, {40, 60}}},
                      AnchorCase{"M10 20 H50 V70", {{10, 20}, {50, 20}, {50, 70}}},
                      AnchorCase{"M10 20 h5 v-5", {{10, 20}, {15, 20}, {15, 15}}},
                      AnchorCase{"M0 0 C1 1 2 2 3 3", {{0, 0}, {3, 3}}},
                      AnchorCase{"M1 1 c1 1 2 2 3 3", {{1, 1}, {4, 4}}},
                      AnchorCase{"M0 0 S2 2 3 3 s1 1 2 2", {{0, 0}, {3, 3}, {5, 5}}},
                      AnchorCase{"M0 0 Q1 1 2 0 q1 1 2 0", {{0, 0}, {2, 0}, {4, 0}}},
                      AnchorCase{"M0 0 T2 0 t2 0", {{0, 0}, {2, 0}, {4, 0}}},
                      // Pairs after a move are lines; repeated arguments repeat the command.
                      AnchorCase{"M0 0 10 0 10 10", {{0, 0}, {10, 0}, {10, 10}}},
                      AnchorCase{"m1 1 1 0 0 1", {{1, 1}, {2, 1}, {2, 2}}},
                      AnchorCase{"M0 0 L1 1 2 2 3 3", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                      // Numbers packed as SVG allows: signs and second dots start new numbers.
                      AnchorCase{"M10-5L.5.5", {{10, -5}, {0.5, 0.5}}},
                      AnchorCase{"M1e1,2E-1 l+1,-1", {{10, 0.2}, {11, -0.8}}},
                      AnchorCase{"  M 1 , 2 \n\t L 3 4  ", {{1, 2}, {3, 4}}}));

TEST(PathDataTest, CubicCommandsKeepTheirControlPoints) {
    const PathData data = parsePathData("M0 0 C1 2 3 4 5 6 S9 10 11 12", kNoLimit);
    ASSERT_EQ(data.subpaths.size(), 1u);
    const auto& a = data.subpaths[0].anchors;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].out, (Vec{1, 2}));
    EXPECT_EQ(a[1].in, (Vec{3, 4}));
    // S reflects the previous second control point about the current point.
    EXPECT_EQ(a[1].out, (Vec{7, 8}));
    EXPECT_EQ(a[2].in, (Vec{9, 10}));
}

TEST(PathDataTest, QuadraticCurvesBecomeTheSameCubicCurves) {
    const PathData data = parsePathData("M0 0 Q3 6 6 0 T12 0", kNoLimit);
    const auto& a = data.subpaths.at(0).anchors;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_THAT(a[0].out, IsNear(Vec{2, 4}, 1e-12));
    EXPECT_THAT(a[1].in, IsNear(Vec{4, 4}, 1e-12));
    // T reflects the quadratic control point (3, 6) to (9, -6).
    EXPECT_THAT(a[1].out, IsNear(Vec{8, -4}, 1e-12));
    EXPECT_THAT(a[2].in, IsNear(Vec{10, -4}, 1e-12));
}

TEST(PathDataTest, ClosingMergesAnAnchorBackOnTheStartAndTheNextSubpathStartsThere) {
    const PathData data =
        parsePathData("M0 0 L10 0 C10 5 5 10 0 0 Z l5 5 z M20 20 L30 30", kNoLimit);
    ASSERT_EQ(data.subpaths.size(), 3u);
    EXPECT_TRUE(data.subpaths[0].closed);
    EXPECT_EQ(anchorsOf(data, 0), (std::vector<Vec>{{0, 0}, {10, 0}}));
    // The closing curve's last control point arrives at the first anchor.
    EXPECT_EQ(data.subpaths[0].anchors[0].in, (Vec{5, 10}));
    EXPECT_EQ(anchorsOf(data, 1), (std::vector<Vec>{{0, 0}, {5, 5}}));
    EXPECT_TRUE(data.subpaths[1].closed);
    EXPECT_FALSE(data.subpaths[2].closed);
}

struct ArcCase {
    const char* data;
    Vec center;
    double rx, ry;
    int pieces;
};

void PrintTo(const ArcCase& c, std::ostream* out) {
    *out << '"' << c.data << '"';
}

class ArcTest : public ::testing::TestWithParam<ArcCase> {};

// Each cubic piece of an arc stays on its ellipse, at its ends and in between.
TEST_P(ArcTest, PiecesLieOnTheEllipse) {
    const ArcCase& c = GetParam();
    const PathData data = parsePathData(c.data, kNoLimit);
    EXPECT_FALSE(data.error);
    const auto& a = data.subpaths.at(0).anchors;
    ASSERT_EQ(a.size(), static_cast<size_t>(c.pieces + 1));
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const Vec p = cubicAt(a[i].p, a[i].out, a[i + 1].in, a[i + 1].p, t) - c.center;
            EXPECT_NEAR(std::hypot(p.x / c.rx, p.y / c.ry), 1, 1e-3) << "piece " << i << " t " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    ::testing::Values(
        // Half a circle either way round, then the large and small arcs of a quarter.
        ArcCase{"M0 0 A10 10 0 0 1 20 0", {10, 0}, 10, 10, 2},
        ArcCase{"M0 0 A10 10 0 0 0 20 0", {10, 0}, 10, 10, 2},
        ArcCase{"M10 0 A10 10 0 0 1 0 10", {0, 0}, 10, 10, 1},
        ArcCase{"M10 0 A10 10 0 1 0 0 10", {0, 0}, 10, 10, 3},
        // Radii too small for the ends grow until the arc fits.
        ArcCase{"M0 0 A1 1 0 0 1 20 0", {10, 0}, 10, 10, 2},
        // Flags packed without separators, as SVG allows.
        ArcCase{"M0 0a10 10 0 0120 0", {10, 0}, 10, 10, 2},
        ArcCase{"M0 0 A20 10 0 0 1 40 0", {20, 0}, 20, 10, 2}));

TEST(PathDataTest, RotatedArcEndsWhereItIsTold) {
    const PathData data = parsePathData("M0 0 A30 10 45 1 1 10 10", kNoLimit);
    ASSERT_FALSE(data.subpaths.empty());
    EXPECT_EQ(data.subpaths[0].anchors.back().p, (Vec{10, 10}));
    EXPECT_GE(data.subpaths[0].anchors.size(), 3u);
}

TEST(PathDataTest, ArcOfZeroRadiusIsALineAndOneToItsOwnStartIsNothing) {
    EXPECT_EQ(anchorsOf(parsePathData("M0 0 A0 5 0 0 1 10 0", kNoLimit)),
              (std::vector<Vec>{{0, 0}, {10, 0}}));
    EXPECT_EQ(anchorsOf(parsePathData("M3 4 A5 5 0 0 1 3 4", kNoLimit)),
              (std::vector<Vec>{{3, 4}}));
}

struct BrokenCase {
    const char* data;
    std::vector<Vec> kept;  // what comes before the fault
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << '"' << c.data << '"';
}

class BrokenPathDataTest : public ::testing::TestWithParam<BrokenCase> {};

// As SVG draws a broken path: up to the fault, with the fault named.
TEST_P(BrokenPathDataTest, KeepsWhatComesBeforeTheFault) {
    const PathData data = parsePathData(GetParam().data, kNoLimit);
    ASSERT_TRUE(data.error);
    EXPECT_THAT(*data.error, ::testing::HasSubstr(GetParam().message));
    EXPECT_EQ(anchorsOf(data), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenPathDataTest,
    ::testing::Values(BrokenCase{"M10 10 L20", {{10, 10}}, "missing numbers"},
                      BrokenCase{"M10 10 L20 20 C1 2 3", {{10, 10}, {20, 20}}, "missing numbers"},
                      BrokenCase{"M0 0 A10 10 0 2 1 5 5", {{0, 0}}, "missing numbers"},
                      BrokenCase{"L10 10", {}, "must begin with a move"},
                      BrokenCase{"M0 0 L1 1 X 5", {{0, 0}, {1, 1}}, "expected a command"},
                      BrokenCase{"M0 0 Z 5 5", {{0, 0}}, "expected a command"},
                      BrokenCase{"M0 0 L1e999 0", {{0, 0}}, "missing numbers"},
                      BrokenCase{"M0 0 L1e16 0", {{0, 0}}, "missing numbers"},
                      BrokenCase{"M0 0 Lnan 0", {{0, 0}}, "missing numbers"},
                      BrokenCase{"M0 0 L99999999999999999999999999999999999999999 0",
                                 {{0, 0}},
                                 "missing numbers"}));

TEST(PathDataTest, StopsAtTheAnchorLimit) {
    std::string data = "M0 0";
    for (int i = 0; i < 100; ++i) data += " L" + std::to_string(i) + " 1";
    const PathData exact = parsePathData("M0 0 L1 0 L2 0 L3 0 L4 0 L5 0 L6 0 L7 0 L8 0 L9 0", 10);
    EXPECT_FALSE(exact.error) << "ten anchors are within a limit of ten";
    EXPECT_EQ(exact.subpaths.at(0).anchors.size(), 10u);
    const PathData read = parsePathData(data, 10);
    ASSERT_TRUE(read.error);
    EXPECT_THAT(*read.error, ::testing::HasSubstr("more than 10 anchors"));
    EXPECT_LE(read.subpaths.at(0).anchors.size(), 11u);
}

}  // namespace
}  // namespace nql::io::svg
