// The new gradient's placement on the path, the blend with the style as it was and the swatches
// the run adds.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

// The values all differ from one another, so a field that is lost, reset or mixed up with another
// shows in the comparison. The gradient is not set here; the tests pass it to addGradientPath
// separately.
doc::GradientFill oldPlacement() {
    doc::GradientFill fill;
    fill.origin = {5, 6};
    fill.angle = 20;
    fill.length = 80;
    fill.matrix = {1, 0.5f, 0.25f, 2, 3, 4};
    fill.hiliteAngle = 10;
    fill.hiliteLength = 0.9f;
    return fill;
}

// One row of the placement test: set switches options on after the dialog, draws holds the random
// values in the order they are used, and expect edits a copy of oldPlacement().
struct PlacementCase {
    const char* name;
    std::function<void(EffectsParams&)> set;
    std::vector<float> draws;
    std::function<void(doc::GradientFill&)> expect;  // changes the old placement into the new
};

// Found by googletest through the argument's namespace; it makes a failing row print its name
// instead of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// The expected fill starts as the old placement and only the row's own changes are made to it, so
// each row also checks that the remaining fields are left alone. The gradient has two stops and
// takes no draws, which leaves the whole script to the placement steps.
TEST_P(Placement, ChangesOnlyWhatTheOptionsSay) {
    const PlacementCase& c = GetParam();
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(2)), oldPlacement());
    EffectsParams& p = s.acceptDialog();
    c.set(p);
    s.script(c.draws);
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    doc::GradientFill expected = oldPlacement();
    c.expect(expected);
    const doc::GradientFill& got = s.fillOf(art);
    EXPECT_NEAR(got.origin.x, expected.origin.x, 1e-4f);
    EXPECT_NEAR(got.origin.y, expected.origin.y, 1e-4f);
    EXPECT_NEAR(got.angle, expected.angle, 1e-4f);
    EXPECT_NEAR(got.length, expected.length, 1e-4f);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(got.matrix[k], expected.matrix[k], 1e-4f) << k;
    EXPECT_NEAR(got.hiliteAngle, expected.hiliteAngle, 1e-4f);
    EXPECT_NEAR(got.hiliteLength, expected.hiliteLength, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Placement,
    ::testing::Values(
        PlacementCase{
            "AllOffKeepsTheOldPlacement", [](EffectsParams&) {}, {}, [](doc::GradientFill&) {}},
        PlacementCase{"AngleAddedToTheOriginal",
                      [](EffectsParams& p) {
                          // 15 is added to the old angle of 20, which gives 35.
                          p.applyAngle = 1;
                          p.angle = 15;
                          p.addOriginalAngle = 1;
                      },
                      {},
                      [](doc::GradientFill& f) { f.angle = 35; }},
        PlacementCase{"AngleZeroKeepsTheOriginal",
                      [](EffectsParams& p) {
                          // The angle itself is not set here: 0 plus the old 20 leaves 20.
                          p.applyAngle = 1;
                          p.addOriginalAngle = 1;
                      },
                      {},
                      [](doc::GradientFill&) {}},
        PlacementCase{"AngleReplaced",
                      [](EffectsParams& p) {
                          // Without the add option the old 20 plays no part, and a negative angle
                          // is stored as it is, not turned into 315.
                          p.applyAngle = 1;
                          p.angle = -45;
                      },
                      {},
                      [](doc::GradientFill& f) { f.angle = -45; }},
        PlacementCase{"LengthRandomPartPlusTheOriginal",
                      [](EffectsParams& p) {
                          // Only the entered length is scaled by the draw: 100 * 0.5 + 80 = 130.
                          // Scaling the sum would give 90.
                          p.applyLength = 1;
                          p.length = 100;
                          p.randomLength = 1;
                          p.addOriginalLength = 1;
                      },
                      {0.5f},
                      [](doc::GradientFill& f) { f.length = 130; }},
        PlacementCase{"OriginShiftsWithoutAnApplyOption",
                      [](EffectsParams& p) {
                          // The offsets are added to the old origin with no switch to turn on: 5 +
                          // 10 = 15 and 6 - 4 = 2.
                          p.originH = 10;
                          p.originV = -4;
                      },
                      {},
                      [](doc::GradientFill& f) {
                          f.origin = {15, 2};
                      }},
        PlacementCase{"RandomOriginDrawsASignAndAnAmountEvenAtZero",
                      [](EffectsParams& p) {
                          // Each axis takes two draws, the sign and then the amount, horizontal
                          // first. The 0.7 makes the offset negative, so vertically 6 - 10 * 0.5 =
                          // 1. The horizontal offset is 0 and changes nothing, but its two draws
                          // are still made; without them the vertical axis would read the wrong
                          // values.
                          p.randomHorizontal = 1;
                          p.randomVertical = 1;
                          p.originV = 10;
                      },
                      {0.7f, 0.5f, 0.7f, 0.5f},
                      [](doc::GradientFill& f) {
                          f.origin = {5, 1};
                      }},
        PlacementCase{"HiliteLengthLimitedToOne",
                      [](EffectsParams& p) {
                          // The length is entered in percent and stored as a fraction: 150 would
                          // be 1.5 and is cut to 1. The angle is stored as entered.
                          p.applyHilite = 1;
                          p.hiliteAngle = 30;
                          p.hiliteLength = 150;
                      },
                      {},
                      [](doc::GradientFill& f) {
                          f.hiliteAngle = 30;
                          f.hiliteLength = 1;
                      }},
        PlacementCase{"HiliteLengthJustBelowOneIsKept",
                      [](EffectsParams& p) {
                          p.applyHilite = 1;
                          p.hiliteAngle = 30;
                          p.hiliteLength = 99.5f;
                      },
                      {},
                      [](doc::GradientFill& f) {
                          f.hiliteAngle = 30;
                          f.hiliteLength = 0.995f;
                      }},
        PlacementCase{"HiliteLengthBelowZeroIsKept",
                      [](EffectsParams& p) {
                          // The limit works at the upper end only: -20 percent is stored as -0.2,
                          // not raised to 0.
                          p.applyHilite = 1;
                          p.hiliteAngle = 30;
                          p.hiliteLength = -20;
                      },
                      {},
                      [](doc::GradientFill& f) {
                          f.hiliteAngle = 30;
                          f.hiliteLength = -0.2f;
                      }},
        PlacementCase{"HiliteLengthAddedAndLimited",
                      [](EffectsParams& p) {
                          // The limit applies after the old value is added: 0.3 + 0.9 = 1.2
                          // becomes 1. The highlight angle is not entered, so adding the original
                          // leaves it at 10.
                          p.applyHilite = 1;
                          p.hiliteLength = 30;
                          p.addOriginalHiliteLength = 1;
                          p.addOriginalHiliteAngle = 1;
                      },
                      {},
                      [](doc::GradientFill& f) { f.hiliteLength = 1; }},
        PlacementCase{"MatrixAsEntered",
                      [](EffectsParams& p) { p.applyMatrix = 1; },
                      {},
                      [](doc::GradientFill& f) { f.matrix = {105, 105, 100, 100, 0, 0}; }},
        PlacementCase{"MatrixRandomParts",
                      [](EffectsParams& p) {
                          // One draw for each of the six entries, in matrix order: 105 * 0.5 =
                          // 52.5 twice, then 100 * 0.1 = 10 twice. The last two entries are 0 and
                          // still take their draws.
                          p.applyMatrix = 1;
                          p.randomMatrix = 1;
                      },
                      {0.5f, 0.5f, 0.1f, 0.1f, 0.5f, 0.5f},
                      [](doc::GradientFill& f) { f.matrix = {52.5f, 52.5f, 10, 10, 0, 0}; }},
        // Angle, length, origin, then highlight: one draw each, in that order.
        PlacementCase{"DrawsInStepOrder",
                      [](EffectsParams& p) {
                          // Angle 40 * 0.5 = 20. Length takes 0.25 of the value it holds after the
                          // dialog, which gives 50. The origin uses 0.7 for the sign and 0.5 for
                          // the amount, so 5 - 10 * 0.5 = 0. Highlight angle 30 * 0.1 = 3. A step
                          // that moved or drew once more would shift the values of those after it.
                          p.applyAngle = 1;
                          p.angle = 40;
                          p.randomAngle = 1;
                          p.applyLength = 1;
                          p.randomLength = 1;
                          p.originH = 10;
                          p.randomHorizontal = 1;
                          p.applyHilite = 1;
                          p.hiliteAngle = 30;
                          p.randomHiliteAngle = 1;
                      },
                      {0.5f, 0.25f, 0.7f, 0.5f, 0.1f},
                      [](doc::GradientFill& f) {
                          f.angle = 20;
                          f.length = 50;
                          f.origin.x = 0;
                          f.hiliteAngle = 3;
                          // The highlight length is neither entered nor random, so it takes no
                          // draw, but applying the highlight still replaces the old 0.9 with 0.
                          f.hiliteLength = 0;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each option is multiplied by the path's number, counted from 1, and not summed on top of the
// previous path's fill.
TEST(Accumulation, EveryPlacementGrowsWithThePathsNumberInTheRun) {
    EffectsSession s;
    std::vector<doc::ArtHandle> paths;
    for (int i = 0; i < 3; ++i) paths.push_back(s.addGradientPath(s.addGradient(evenStops(2))));
    EffectsParams& p = s.acceptDialog();
    p.applyAngle = 1, p.angle = 5, p.accumulateAngle = 1;
    p.applyLength = 1, p.length = 7, p.accumulateLength = 1;
    p.originH = 10, p.accumulateOriginH = 1;
    p.originV = 4, p.accumulateOriginV = 1;
    p.applyHilite = 1;
    p.hiliteAngle = 6, p.accumulateHiliteAngle = 1;
    p.hiliteLength = 20, p.accumulateHiliteLength = 1;
    ASSERT_EQ(s.go(), kNoError);
    // Visited from the end of the selection: the last path is number 1.
    const struct {
        // Rows are in the order the paths were added, so row 0 is path number 3: angle 3 * 5 = 15,
        // length 3 * 7 = 21, origin 3 * 10 and 3 * 4, highlight angle 3 * 6 = 18 and length 3 * 20
        // percent = 0.6.
        float angle, length, originX, originY, hiliteAngle, hiliteLength;
    } expected[3] = {{15, 21, 30, 12, 18, 0.6f}, {10, 14, 20, 8, 12, 0.4f}, {5, 7, 10, 4, 6, 0.2f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const doc::GradientFill fill = s.fillOf(paths[i]);
        EXPECT_FLOAT_EQ(fill.angle, expected[i].angle);
        EXPECT_FLOAT_EQ(fill.length, expected[i].length);
        EXPECT_FLOAT_EQ(fill.origin.x, expected[i].originX);
        EXPECT_FLOAT_EQ(fill.origin.y, expected[i].originY);
        EXPECT_FLOAT_EQ(fill.hiliteAngle, expected[i].hiliteAngle);
        EXPECT_NEAR(fill.hiliteLength, expected[i].hiliteLength, 1e-6f);
    }
}

// A factor of 0 gives the old style and 100 the new one. At -1 the new style is kept whole as
// well, so it must not be taken for a blend that goes below 0.
struct BlendCase {
    float interpolate;
    bool keepsTheOldStyle;
};

class Interpolate : public ::testing::TestWithParam<BlendCase> {};

// Gradient and angle are checked together: the old style has its own gradient handle and the angle
// 20, the new one another handle and the angle 45.
TEST_P(Interpolate, BlendsFromTheUntouchedStyleToTheNewOne) {
    EffectsSession s;
    const auto oldGradient = s.addGradient(evenStops(2));
    const auto art = s.addGradientPath(oldGradient, oldPlacement());
    EffectsParams& p = s.acceptDialog();
    p.interpolate = GetParam().interpolate;
    p.applyAngle = 1;
    p.angle = 45;
    ASSERT_EQ(s.go(), kNoError);
    if (GetParam().keepsTheOldStyle) {
        EXPECT_EQ(s.fillOf(art).gradient, oldGradient);
        EXPECT_FLOAT_EQ(s.fillOf(art).angle, 20);
    } else {
        EXPECT_NE(s.fillOf(art).gradient, oldGradient);
        EXPECT_FLOAT_EQ(s.fillOf(art).angle, 45);
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, Interpolate,
                         ::testing::Values(BlendCase{-1, false}, BlendCase{0, true},
                                           BlendCase{100, false}));

TEST(Swatches, EachPathAddsItsNewFillAsASwatch) {
    EffectsSession s;
    std::vector<doc::ArtHandle> paths;
    for (int i = 0; i < 3; ++i) paths.push_back(s.addGradientPath(s.addGradient(evenStops(3))));
    // One swatch that is there beforehand takes position 0, so those the run adds start at
    // position 1.
    s.addSwatch(doc::RgbColor{1, 1, 1});
    EffectsParams& p = s.acceptDialog();
    p.useSwatch = 1;
    p.applyAngle = 1;
    p.angle = 10;
    // Gives the three fills the angles 10, 20 and 30, so that a swatch added in the wrong order
    // does not match its path.
    p.accumulateAngle = 1;
    s.script({0.5f, 0.5f, 0.5f});  // one apply draw per path's middle stop
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    // The swatch from before plus one per path. Checked with ASSERT because the loop below
    // dereferences the positions 1 to 3.
    ASSERT_EQ(s.document().swatchCount(), 4u);
    for (int i = 0; i < 3; ++i) {
        // Added in visiting order, last path first.
        const doc::Swatch* swatch = s.document().swatch(*s.document().swatchAt(1 + i));
        ASSERT_NE(swatch, nullptr);
        // Position 1 belongs to paths[2], visited first, and position 3 to paths[0]. The whole
        // fill is compared, so the swatch must refer to the path's new gradient and carry the same
        // placement.
        EXPECT_EQ(swatch->color, s.pathOf(paths[2 - i]).style.fill.color) << i;
    }
}

}  // namespace
}  // namespace nql::testing
