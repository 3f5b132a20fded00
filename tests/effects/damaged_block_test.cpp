// Parameter blocks damaged in storage: values no dialog control allows. The run must neither
// crash nor loop, and must write nothing into the document that it could not stand behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/effects/stop_cases.h"

namespace nql::testing {
namespace {

// NaN makes every ordered comparison false, so a range check written as "below the minimum or
// above the maximum" does not catch it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The name also becomes the GoogleTest name of the case, so it must be unique in the suite and
// made of letters and digits only.
struct UnusableCase {
    const char* name;
    std::function<void(EffectsParams&)> set;
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusableBlock : public ::testing::TestWithParam<UnusableCase> {};

// Each case spoils a single setting, or two that belong together, in a block that is otherwise as
// the dialog left it. A run that cannot use the block must leave path and gradients as they were.
TEST_P(UnusableBlock, ChangesNoPathAndEndsTheRunCleanly) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(4)));
    const doc::Path before = s.pathOf(art);
    // Counted as well as the path, since a run that gives up halfway could leave the path alone
    // and still have added a gradient that nothing uses.
    const size_t gradients = s.document().gradientCount();
    // A reference to the stored block, changed only after the dialog has been accepted, so the
    // controls get no chance to correct the values.
    EffectsParams& p = s.acceptDialog();
    GetParam().set(p);
    p.randomOpacity = 1;  // not even the opacity changes
    s.script({});
    // The unusable block is no error for the caller: the run reports success and simply changes
    // nothing.
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_EQ(s.pathOf(art), before);
    EXPECT_EQ(s.document().gradientCount(), gradients);
    EXPECT_EQ(s.globals()->selectedCount, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnusableBlock,
    ::testing::Values(
        UnusableCase{"NoLines", effect(kEffectLines, [](EffectsParams& p) { p.lineCount = 0; })},
        UnusableCase{"NegativeLines",
                     effect(kEffectLines, [](EffectsParams& p) { p.lineCount = -3; })},
        UnusableCase{"NoLinesEvenlySpaced", effect(kEffectLines,
                                                   [](EffectsParams& p) {
                                                       // Zero lines again, but now with a zoom set as well,
                                                       // so the count has to be refused whatever the zoom
                                                       // is.
                                                       p.lineCount = 0;
                                                       p.lineZoom = 100;
                                                   })},
        UnusableCase{"MoreLinesThanAGradientHolds",
                     effect(kEffectLines, [](EffectsParams& p) { p.lineCount = 20000; })},
        UnusableCase{"ZoomOverflowingTheSpacing", effect(kEffectLines,
                                                         [](EffectsParams& p) {
                                                             // Both values are finite, and 1e30 is far below the
                                                             // float maximum of about 3.4e38. Looking for NaN or
                                                             // infinity in the fields alone does not catch this
                                                             // case; what is derived from them has to be checked
                                                             // too.
                                                             p.lineCount = 400;
                                                             p.lineZoom = 1e30f;
                                                         })},
        UnusableCase{"NaNJitter",
                     effect(kEffectAverage, [](EffectsParams& p) { p.jitter = kNaN; })},
        UnusableCase{"NaNFade", effect(kEffectLines, [](EffectsParams& p) { p.fade = kNaN; })},
        UnusableCase{"NaNMatrix",
                     effect(kEffectAverage, [](EffectsParams& p) { p.matrix[3] = kNaN; })},
        UnusableCase{"NaNInterpolation",
                     effect(kEffectColors, [](EffectsParams& p) { p.interpolate = kNaN; })},
        UnusableCase{"InfiniteAngle",
                     effect(kEffectShiftStops, [](EffectsParams& p) { p.angle = kInfinity; })},
        UnusableCase{"NaNColourValue",
                     effect(kEffectInvert, [](EffectsParams& p) { p.invertValue[1] = kNaN; })}),
    [](const auto& info) { return std::string(info.param.name); });

const doc::Color kFirst = rgb(0.1f, 0.2f, 0.3f);
const doc::Color kLast = rgb(0.7f, 0.8f, 0.9f);

// Odd values that still have a defined result, run through the same helper as a stop case. Effect
// 57, for example, gives the average of the channels: (0.2 + 0.4 + 0.6) / 3 = 0.4 for each of
// them.
class DamagedButUsable : public ::testing::TestWithParam<StopEffectCase> {};

TEST_P(DamagedButUsable, WritesFiniteStops) {
    runStopCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedButUsable,
    ::testing::Values(
        // The stop at 150 (kept at 100 by the host) lies beyond a fade of 100: it keeps its
        // colour instead of being multiplied by an infinite factor.
        StopEffectCase{"FadeOfHundredWithAStopBeyondIt",
                       ColorModel::rgb,
                       {{0, 30, kFirst}, {100, 30, kLast}},
                       effect(kEffectLines,
                              [](EffectsParams& p) {
                                  // The four stops are 50 apart, at 0, 50, 100 and 150. At 50 half
                                  // the fade is used up, so 0.7 becomes 0.35; at 100 nothing is
                                  // left and the stop is black; the last one is past the fade and
                                  // keeps kLast.
                                  p.lineCount = 2;
                                  p.maximumStop = 150;
                                  p.fade = 100;
                              }),
                       repeated(13),
                       {{0, 50, kFirst},
                        {50, 50, rgb(0.35f, 0.4f, 0.45f)},
                        {100, 50, rgb(0, 0, 0)},
                        {100, 50, kLast}}},
        StopEffectCase{"NoMaxStopsGivesJustTheEnds", ColorModel::rgb, ends(rgb(0, 0, 0)),
                       effect(kEffectRandomized,
                              [](EffectsParams& p) {
                                  // One stop is asked for but none is allowed, so only the two
                                  // ends remain. They still get new colours, which takes six
                                  // draws: three channels for each of two stops.
                                  p.stopsToAdd = 1;
                                  p.maxStops = 0;
                              }),
                       repeated(6), ends(rgb(0.5f, 0.5f, 0.5f), 50)},
        StopEffectCase{"AnEffectOutsideTheListAverages",
                       ColorModel::rgb,
                       ends(rgb(0.2f, 0.4f, 0.6f)),
                       [](EffectsParams& p) { p.effect = 57; },
                       {},
                       ends(rgb(0.4f, 0.4f, 0.4f), 50)},
        StopEffectCase{"AFamilyOutsideTheListRecolours",
                       ColorModel::rgb,
                       {rgbStop(10, 0, 0, 0, 30), rgbStop(90, 0, 0, 0, 30)},
                       effect(kEffectRandomized, [](EffectsParams& p) { p.stopsToAdd = 99; }),
                       {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f},
                       {rgbStop(10, 0.1f, 0.2f, 0.3f), rgbStop(90, 0.4f, 0.5f, 0.6f)}},
        StopEffectCase{"NoCreateRunsProcessEveryStop",
                       ColorModel::rgb,
                       ends(rgb(0.2f, 0.4f, 0.6f)),
                       effect(kEffectInvert,
                              [](EffectsParams& p) {
                                  // Neither a count of zero nor a negative skip may leave stops
                                  // out or stall the loop. Both ends are inverted, so 0.2, 0.4 and
                                  // 0.6 become 0.8, 0.6 and 0.4.
                                  p.createCount = 0;
                                  p.skipCount = -4;
                              }),
                       {},
                       ends(rgb(0.8f, 0.6f, 0.4f), 50)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::testing
