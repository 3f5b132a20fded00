// Interpolating two paint styles by a fraction, as the combine and blend options use it.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "host/document/paint_style.h"

namespace nql::doc {
namespace {

// One call of interpolate and its result. The label becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct ColorCase {
    const char* label;
    Color a, b;
    float t;
    Color expected;
};

void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << c.label;
}

class ColorInterpolationTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorInterpolationTest, GivesTheExpectedColour) {
    const ColorCase& c = GetParam();
    // Exact comparison, without tolerance: at t = 1 the result must be b to the last bit, which a
    // + (b - a) * t does not promise in floating point.
    EXPECT_EQ(interpolate(c.a, c.b, c.t), c.expected);
}

// Made-up handles: interpolate gets no document, so it can only pass the handles on and never
// looks up a gradient.
const GradientHandle g1{0x00100001}, g2{0x00100002};

// Several fields derive from one argument, so blending them all gives the same fill as blending
// the arguments. With x from 0 to 8 at a quarter, the origin is (2, 4) and the matrix shift 2,
// just as fill with x = 2 sets them.
GradientFill fill(GradientHandle g, float x, float angle, float length, float matrixA,
                  float hilite) {
    GradientFill f;
    f.gradient = g;
    f.origin = {x, 2 * x};
    f.angle = angle;
    f.length = length;
    f.matrix = {matrixA, 0, 0, 1, x, 0};
    f.hiliteAngle = hilite;
    f.hiliteLength = hilite / 100;
    return f;
}

// Colours of one kind blend channel by channel; different kinds or inks are not mixed, and the
// second is taken from t = 0.5 on. In the gradient case at 0.25, the angle is 80 / 4 = 20, the
// length 100 + 100 / 4 = 125 and the matrix value 1 + 2 / 4 = 1.5, while the gradient stays g1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorInterpolationTest,
    ::testing::Values(
        ColorCase{"RgbStart", RgbColor{0.1f, 0.2f, 0.3f}, RgbColor{0.7f, 0.9f, 0.5f}, 0,
                  RgbColor{0.1f, 0.2f, 0.3f}},
        ColorCase{"RgbEndIsExact", RgbColor{0.1f, 0.2f, 0.3f}, RgbColor{0.7f, 0.9f, 0.5f}, 1,
                  RgbColor{0.7f, 0.9f, 0.5f}},
        ColorCase{"RgbQuarter", RgbColor{0, 1, 0.5f}, RgbColor{1, 0, 0.5f}, 0.25f,
                  RgbColor{0.25f, 0.75f, 0.5f}},
        ColorCase{"Cmyk", CmykColor{0, 0, 0, 0}, CmykColor{1, 0.5f, 0.25f, 1}, 0.5f,
                  CmykColor{0.5f, 0.25f, 0.125f, 0.5f}},
        ColorCase{"Gray", GrayColor{0.25f}, GrayColor{0.75f}, 0.5f, GrayColor{0.5f}},
        ColorCase{"SameInkBlendsTint", CustomColor{"Ink", 0}, CustomColor{"Ink", 1}, 0.3f,
                  CustomColor{"Ink", 0.3f}},
        ColorCase{"OtherInkIsNotMixed", CustomColor{"Ink", 0}, CustomColor{"Other", 1}, 0.3f,
                  CustomColor{"Ink", 0}},
        ColorCase{"OtherInkIsTheSecondFromHalf", CustomColor{"Ink", 0}, CustomColor{"Other", 1},
                  0.5f, CustomColor{"Other", 1}},
        ColorCase{"KindsDoNotMixBelowHalf", GrayColor{0.2f}, RgbColor{1, 0, 0}, 0.49f,
                  GrayColor{0.2f}},
        ColorCase{"KindsDoNotMixFromHalf", GrayColor{0.2f}, RgbColor{1, 0, 0}, 0.5f,
                  RgbColor{1, 0, 0}},
        ColorCase{"FractionAboveOneIsOne", GrayColor{0}, GrayColor{0.5f}, 2, GrayColor{0.5f}},
        ColorCase{"FractionBelowZeroIsZero", GrayColor{0.1f}, GrayColor{0.5f}, -1, GrayColor{0.1f}},
        ColorCase{"GradientPlacementBlendsAndNearerGradientWins", fill(g1, 0, 0, 100, 1, 0),
                  fill(g2, 8, 80, 200, 3, 40), 0.25f, fill(g1, 2, 20, 125, 1.5f, 10)},
        ColorCase{"GradientOfTheSecondFromHalf", fill(g1, 0, 0, 100, 1, 0),
                  fill(g2, 8, 80, 200, 3, 40), 0.5f, fill(g2, 4, 40, 150, 2, 20)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PaintStyleInterpolationTest, BlendsStrokeWidthAndTakesSwitchesFromTheNearerEnd) {
    // The fill is its switch and colour; the stroke adds a width. From 2 to 6 the width is 3 at a
    // quarter, 4 at a half and 5 at three quarters, while each switch comes whole from one end.
    PaintStyle a{{true, GrayColor{0}}, {false, GrayColor{0}, 2}};
    PaintStyle b{{false, GrayColor{1}}, {true, GrayColor{1}, 6}};

    const PaintStyle near = interpolate(a, b, 0.25f);
    EXPECT_EQ(near, (PaintStyle{{true, GrayColor{0.25f}}, {false, GrayColor{0.25f}, 3}}));
    const PaintStyle half = interpolate(a, b, 0.5f);  // from a half, the second's switches
    EXPECT_EQ(half, (PaintStyle{{false, GrayColor{0.5f}}, {true, GrayColor{0.5f}, 4}}));
    const PaintStyle far = interpolate(a, b, 0.75f);
    EXPECT_EQ(far, (PaintStyle{{false, GrayColor{0.75f}}, {true, GrayColor{0.75f}, 5}}));
}

}  // namespace
}  // namespace nql::doc
