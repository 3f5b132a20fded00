// The engine driver through "AI Go": which stops pass through the effect, the order the paths
// are visited in, fills that are not gradients, the new gradient's type, opacity and blend, the
// preview bookkeeping and the host's failures.
#include <gtest/gtest.h>

#include <variant>

#include "shell/api/core_suites.h"
#include "shell/api/document_suites.h"
#include "shell/api/suite_names.h"
#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

// Gives every stop a midpoint other than 50, so that a stop passed on as it was (still 30) can be
// told from one the effect rewrote (50). The vector is taken by value, so the caller's stops stay
// as they are.
std::vector<doc::GradientStop> withMidpoints(std::vector<doc::GradientStop> stops, float midPoint) {
    for (auto& stop : stops) stop.midPoint = midPoint;
    return stops;
}

// What Invert with the RGB defaults makes of a stop: 1 - channel, midpoint 50.
doc::GradientStop inverted(doc::GradientStop stop) {
    // Works for RGB stops only: std::get throws std::bad_variant_access when the stop holds
    // another colour type.
    auto& rgb = std::get<doc::RgbColor>(stop.color);
    rgb = {1 - rgb.red, 1 - rgb.green, 1 - rgb.blue};
    stop.midPoint = 50;
    return stop;
}

// What Shift makes of a stop. The ramp point is held to 0..100, so with by = 5 a stop at 0 moves
// to 5 while one at 100 stays at 100.
doc::GradientStop shifted(doc::GradientStop stop, float by) {
    stop.rampPoint = std::min(100.0f, std::max(0.0f, stop.rampPoint + by));
    stop.midPoint = 50;
    return stop;
}

// What is left of a stop whose colour and ramp point the effect does not touch: writing it still
// sets the midpoint back to 50.
doc::GradientStop midpointOnly(doc::GradientStop stop) {
    stop.midPoint = 50;
    return stop;
}

// The number of draws is that of the middle stops, as the end stops take none: 2 stops give 0
// draws and 5 stops give 3.
struct RemoveCase {
    int stops;
    size_t draws;
};

class RemoveStops : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveStops, KeepOnlyTheEndStops) {
    EffectsSession s;
    const auto source = withMidpoints(evenStops(GetParam().stops), 30);
    const auto art = s.addGradientPath(s.addGradient(source));
    EffectsParams& p = s.acceptDialog();
    p.effect = kEffectRemoveStops;
    // Each middle stop uses up its apply draw even though it is going to be dropped, so the script
    // needs one value for each.
    s.script(std::vector<float>(GetParam().draws, 0.5f));
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    expectStops(s.stopsOf(art), {midpointOnly(source.front()), midpointOnly(source.back())});
}

INSTANTIATE_TEST_SUITE_P(StopCounts, RemoveStops,
                         ::testing::Values(RemoveCase{2, 0}, RemoveCase{5, 3}));

// The end stops are always processed and take no draw. Between them the pattern is two processed,
// one skipped: 1 and 2, not 3, then 4 and 5, not 6. Skipped stops take no draw either and keep
// their midpoint of 30.
TEST(StopRules, SkipOneCreateTwoOnEightStops) {
    EffectsSession s;
    const auto source = withMidpoints(evenStops(8), 30);
    const auto art = s.addGradientPath(s.addGradient(source));
    EffectsParams& p = s.acceptDialog();
    p.effect = kEffectInvert;
    p.skipCount = 1;
    p.createCount = 2;
    s.script({0.5f, 0.5f, 0.5f, 0.5f});  // the apply draws of stops 1, 2, 4 and 5
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    expectStops(s.stopsOf(art),
                {inverted(source[0]), inverted(source[1]), inverted(source[2]), source[3],
                 inverted(source[4]), inverted(source[5]), source[6], inverted(source[7])});
}

struct NoApplyCase {
    const char* name;
    int32_t effect;
};

class ApplyChanceZero : public ::testing::TestWithParam<NoApplyCase> {};

// With a chance of 0 a draw of 0.5 turns the effect down for a middle stop. What that means
// depends on the effect: Invert hands the stop on with its midpoint of 30, while Shift and Remove
// act regardless.
TEST_P(ApplyChanceZero, PassesTheMiddleStopsOnWhileTheEndStopsAreProcessed) {
    EffectsSession s;
    const auto source = withMidpoints(evenStops(4), 30);
    const auto art = s.addGradientPath(s.addGradient(source));
    EffectsParams& p = s.acceptDialog();
    p.effect = GetParam().effect;
    p.randomApply = 0;
    // One draw for each of the two middle stops. Shift and Remove make them too, although the
    // outcome does not depend on them.
    s.script({0.5f, 0.5f});
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    std::vector<doc::GradientStop> expected;
    switch (GetParam().effect) {
        case kEffectInvert:
            expected = {inverted(source[0]), source[1], source[2], inverted(source[3])};
            break;
        // The test sets no shift amount, so the 5 is the one the parameters hold after the dialog.
        case kEffectShiftStops:  // shifted whatever the chance
            expected = {shifted(source[0], 5), shifted(source[1], 5), shifted(source[2], 5),
                        shifted(source[3], 5)};
            break;
        case kEffectRemoveStops:  // dropped whatever the chance
            expected = {midpointOnly(source[0]), midpointOnly(source[3])};
            break;
    }
    expectStops(s.stopsOf(art), expected);
}

INSTANTIATE_TEST_SUITE_P(Effects, ApplyChanceZero,
                         ::testing::Values(NoApplyCase{"Invert", kEffectInvert},
                                           NoApplyCase{"Shift", kEffectShiftStops},
                                           NoApplyCase{"Remove", kEffectRemoveStops}),
                         [](const auto& info) { return std::string(info.param.name); });

// The angle is multiplied by the path's number in the visiting order. The path added last is
// number 1 and gets 15, the one added first is number 5 and gets 5 * 15 = 75.
TEST(PathVisiting, LastSelectedEntryFirstSoAccumulatedAnglesRunBackwards) {
    EffectsSession s;
    std::vector<doc::ArtHandle> paths;
    for (int i = 0; i < 5; ++i) paths.push_back(s.addGradientPath(s.addGradient(evenStops(2))));
    EffectsParams& p = s.acceptDialog();
    p.applyAngle = 1;
    p.angle = 15;
    p.accumulateAngle = 1;
    // Two-stop gradients have no middle stop and no random option is on, so the run must draw
    // nothing.
    s.script({});
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    const float angles[5] = {75, 60, 45, 30, 15};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.fillOf(paths[i]).angle, angles[i]) << i;
}

// The flat path is number 2 in the run even though it gets no new gradient. The first path is
// therefore number 3 and gets 3 * 15 = 45, not 30.
TEST(PathVisiting, APathPassedOverStillCounts) {
    EffectsSession s;  // no swatches: the flat path finds no gradient
    const auto first = s.addGradientPath(s.addGradient(evenStops(2)));
    const auto flat = s.addFlatPath(doc::RgbColor{0.1f, 0.2f, 0.3f});
    const auto third = s.addGradientPath(s.addGradient(evenStops(2)));
    EffectsParams& p = s.acceptDialog();
    p.applyAngle = 1;
    p.angle = 15;
    p.accumulateAngle = 1;
    // A flat path gives up after 100 tries. The gradient paths have two stops and draw nothing, so
    // all the values belong to the flat one.
    s.script(std::vector<float>(100, 0.5f));  // the flat path's swatch tries
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_FLOAT_EQ(s.fillOf(third).angle, 15);
    EXPECT_EQ(s.pathOf(flat).style.fill.color, (doc::Color{doc::RgbColor{0.1f, 0.2f, 0.3f}}));
    EXPECT_FLOAT_EQ(s.fillOf(first).angle, 45);
}

// A flat path draws a swatch position until it hits a gradient. The unwanted gradients at
// positions 0 and 1 have no angle or length set here, so taking one of them would show in the
// checks on the fill.
TEST(FlatFills, TakeAGradientSwatchButNeverTheFirstTwoNorOnePastTheEnd) {
    EffectsSession s;
    doc::GradientFill never;
    never.gradient = s.addGradient(evenStops(2));
    s.addSwatch(never);                            // 0
    s.addSwatch(never);                            // 1
    s.addSwatch(doc::RgbColor{0.5f, 0.5f, 0.5f});  // 2: not a gradient
    doc::GradientFill wanted;
    wanted.gradient = s.addGradient({rgbStop(0, 0.3f, 0.3f, 0.3f), rgbStop(100, 0.9f, 0.6f, 0.3f)});
    wanted.angle = 33;
    wanted.length = 70;
    s.addSwatch(wanted);  // 3
    const auto art = s.addFlatPath(doc::RgbColor{1, 0, 0});
    s.acceptDialog();
    // 0.1 picks swatch 2 (flat), 0.9 picks 4 (there is none: four swatches count from 0), 0.6
    // picks 3.
    s.script({0.1f, 0.9f, 0.6f});
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_TRUE(s.pathOf(art).style.fill.on);
    EXPECT_FLOAT_EQ(s.fillOf(art).angle, 33);
    EXPECT_FLOAT_EQ(s.fillOf(art).length, 70);
    EXPECT_NE(s.fillOf(art).gradient, wanted.gradient);  // a new gradient built from it
    // With no effect chosen by the test, each stop's channels are averaged: (0.9 + 0.6 + 0.3) / 3
    // = 0.6. The first stop is grey already and keeps its 0.3.
    expectStops(s.stopsOf(art), {rgbStop(0, 0.3f, 0.3f, 0.3f), rgbStop(100, 0.6f, 0.6f, 0.6f)});
}

struct FewSwatchesCase {
    const char* name;
    int gradientSwatches;  // at the two positions that are never picked
};

class FewSwatches : public ::testing::TestWithParam<FewSwatchesCase> {};

// With no swatches, or only the two that are never picked, every try fails. The path then keeps
// its flat colour, but the steps that need no gradient, such as opacity, still run on it.
TEST_P(FewSwatches, AMissingSwatchIsNotAGradientAndThePathKeepsItsFill) {
    EffectsSession s;
    doc::GradientFill fill;
    fill.gradient = s.addGradient(evenStops(2));
    for (int i = 0; i < GetParam().gradientSwatches; ++i) s.addSwatch(fill);
    const auto art = s.addFlatPath(doc::RgbColor{1, 0, 0});
    // Counted after the swatches' gradient was added, so the check at the end sees only what the
    // dialog and the run leave behind.
    const size_t gradients = s.document().gradientCount();
    EffectsParams& p = s.acceptDialog();
    p.randomOpacity = 1;
    // These use up all 100 swatch tries; the value after them must reach the opacity and not
    // another try.
    std::vector<float> draws(100, 0.99f);
    draws.push_back(0.25f);  // the opacity still changes
    s.script(draws);
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_EQ(s.pathOf(art).style.fill.color, (doc::Color{doc::RgbColor{1, 0, 0}}));
    EXPECT_FLOAT_EQ(s.pathOf(art).opacity, 0.25f);
    EXPECT_EQ(s.document().gradientCount(), gradients);
}

INSTANTIATE_TEST_SUITE_P(Lists, FewSwatches,
                         ::testing::Values(FewSwatchesCase{"None", 0}, FewSwatchesCase{"Two", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three flags go into the parameters as they are. A row with all of them at 0 stands for the
// random choice, the only one that takes a draw.
struct TypeCase {
    const char* name;
    doc::GradientType source;
    int32_t leave, radial, linear;
    std::vector<float> draws;
    doc::GradientType expected;
};

class GradientType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(GradientType, IsLeftChosenOrDrawn) {
    const TypeCase& c = GetParam();
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(2), c.source));
    EffectsParams& p = s.acceptDialog();
    p.typeLeave = c.leave;
    p.typeRadial = c.radial;
    p.typeLinear = c.linear;
    // Exactly one of the four type options is on in each row.
    p.typeRandom = c.leave + c.radial + c.linear == 0 ? 1 : 0;
    s.script(c.draws);
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_EQ(s.document().gradient(s.fillOf(art).gradient)->type, c.expected);
}

using GT = doc::GradientType;
INSTANTIATE_TEST_SUITE_P(
    Choices, GradientType,
    ::testing::Values(TypeCase{"LeaveRadial", GT::radial, 1, 0, 0, {}, GT::radial},
                      TypeCase{"LeaveLinear", GT::linear, 1, 0, 0, {}, GT::linear},
                      TypeCase{"Radial", GT::linear, 0, 1, 0, {}, GT::radial},
                      TypeCase{"Linear", GT::radial, 0, 0, 1, {}, GT::linear},
                      TypeCase{"RandomAboveHalf", GT::linear, 0, 0, 0, {0.6f}, GT::radial},
                      TypeCase{"RandomAtHalf", GT::radial, 0, 0, 0, {0.5f}, GT::linear}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlendCase {
    float draw;
    int32_t mode;
};

class RandomBlend : public ::testing::TestWithParam<BlendCase> {};

// Each band is 0.05 wide and its number is the mode: 0.5 * 20 = 10, and 0.79 * 20 = 15.8 gives 15.
// From 0.8 on the bands 16 to 19 all give mode 0.
TEST_P(RandomBlend, TwentyDrawBandsOfWhichTheLastFourAreNormal) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(2)));
    EffectsParams& p = s.acceptDialog();
    p.randomOpacity = 1;
    p.randomBlend = 1;
    // The opacity is drawn before the blend mode; swapped, the two values would fail both checks.
    s.script({0.3f, GetParam().draw});
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_FLOAT_EQ(s.pathOf(art).opacity, 0.3f);
    EXPECT_EQ(doc::numberOf(s.pathOf(art).blendMode), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Draws, RandomBlend,
                         ::testing::Values(BlendCase{0.0f, 0}, BlendCase{0.5f, 10},
                                           BlendCase{0.79f, 15}, BlendCase{0.8f, 0},
                                           BlendCase{0.99f, 0}));

// When the dialog closes with its preview in place, that preview is the result. The run must
// neither undo it nor apply the effect again, which would draw new random values and change what
// the user accepted.
TEST(FinalRun, AfterAPreviewedChangeKeepsTheDocumentAndReleasesTheCache) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(3)));
    const size_t gradientsBefore = s.document().gradientCount();
    ASSERT_EQ(s.openDialog(), kNoError);  // OK on the first preview
    EffectsParams& p = *s.params();
    ASSERT_EQ(p.previewBuilt, 1);
    // A copy, taken before the run, so that the comparison afterwards is with the previewed state.
    const doc::Path previewed = s.pathOf(art);
    const size_t gradients = s.document().gradientCount();
    ASSERT_EQ(gradients, gradientsBefore + 1);  // the preview's new gradient
    // An empty script, because keeping the preview takes no random values.
    s.script({});
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_EQ(p.previewBuilt, 0);
    EXPECT_EQ(p.finalRun, 1);
    EXPECT_EQ(s.pathOf(art), previewed);
    EXPECT_EQ(s.document().gradientCount(), gradients);
    // A count of -1 marks the cached selection as released.
    EXPECT_EQ(s.globals()->selectedCount, -1);
    EXPECT_EQ(s.session.memory().handleCount(), 1u);  // the parameter block alone
}

// Each run starts from the original art. Had the second run worked on the first one's result, the
// stops would lie at 10, 60 and 100 instead of 5, 55 and 95. The last stop starts at 90 so that
// the limit of 100 does not hide its shift.
TEST(FinalRun, WithoutAPreviewTakesBackWhatTheCallLeftThenAppliesOnce) {
    EffectsSession s;
    const auto art = s.addGradientPath(
        s.addGradient({rgbStop(0, 0, 0, 0), rgbStop(50, 0.5f, 0.5f, 0.5f), rgbStop(90, 1, 1, 1)}));
    const size_t gradients = s.document().gradientCount();
    EffectsParams& p = s.acceptDialog();
    p.effect = kEffectShiftStops;
    // Tells the run that there is no preview to keep, so it has to apply the effect itself.
    p.previewBuilt = 0;
    s.script({0.5f});
    ASSERT_EQ(s.go(), kNoError);
    s.script({0.5f});
    ASSERT_EQ(s.go(), kNoError);  // finds the first run's result in the call and replaces it
    s.expectAllDrawsMade();
    expectStops(s.stopsOf(art),
                {rgbStop(5, 0, 0, 0), rgbStop(55, 0.5f, 0.5f, 0.5f), rgbStop(95, 1, 1, 1)});
    // Two runs, but one new gradient: the first run's was taken back with the rest of its changes.
    EXPECT_EQ(s.document().gradientCount(), gradients + 1);
    EXPECT_EQ(s.globals()->selectedCount, -1);
}

TEST(FailingRuns, AFailedUndoChangesNothingAndReleasesTheCache) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(3)));
    s.acceptDialog();
    const doc::Path before = s.pathOf(art);  // the dialog's first preview is still there
    // Fails the first undo call, the step that comes before any change to the art.
    s.session.faults().arm("AI Undo Suite.undoFilterChanges", kHostFailureCode, 1);
    s.script({});
    EXPECT_EQ(s.go(), kNoError);  // "AI Go" is always answered with success
    s.expectAllDrawsMade();
    EXPECT_EQ(s.pathOf(art), before);
    EXPECT_EQ(s.globals()->selectedCount, -1);
    EXPECT_EQ(s.session.memory().handleCount(), 1u);
}

// The path added last is visited first and gets the first new gradient. The second newGradient
// call, for the other path, fails and ends the run; what was done until then stays until the
// transaction is taken back.
TEST(FailingRuns, AHostFailureStopsAtThePathItHitsAndTheUndoTakesTheRestBack) {
    EffectsSession s;
    const auto first = s.addGradientPath(s.addGradient(evenStops(2)));
    const auto second = s.addGradientPath(s.addGradient(evenStops(2)));
    // Both copies are taken before the dialog opens, so they hold the art without any preview.
    const doc::Path firstBefore = s.pathOf(first);
    const doc::Path secondBefore = s.pathOf(second);
    s.acceptDialog();
    s.session.faults().arm("AI Gradient Suite.newGradient", kHostFailureCode, 2);
    s.script({});
    EXPECT_EQ(s.go(), kNoError);
    EXPECT_NE(s.pathOf(second), secondBefore);  // visited first
    EXPECT_EQ(s.pathOf(first), firstBefore);
    EXPECT_EQ(s.globals()->selectedCount, -1);
    ASSERT_TRUE(s.document().takeBackTransaction().ok());
    EXPECT_EQ(s.pathOf(second), secondBefore);
}

// A gradient suite that reports one stop for one chosen gradient: the host never makes such a
// gradient itself, but one may come from elsewhere.
const GradientSuite* gRealGradients = nullptr;
// Kept at namespace scope because countOneStop has no parameter through which the test could hand
// it the gradient.
uint32_t gOneStopGradient = 0;
// Answers for the chosen gradient alone and passes other calls on to the real suite, so
// gRealGradients must be set before this function is registered.
NqlResult countOneStop(GradientRef gradient, int16_t* count) {
    if (gradient.id == gOneStopGradient) {
        *count = 1;
        return kNoError;
    }
    return gRealGradients->countStops(gradient, count);
}

// The damaged path is added last and so visited first. It must keep its gradient without ending
// the run: its opacity still changes, and the normal path after it gets its new gradient.
TEST(DamagedGradients, APathWithFewerThanTwoStopsKeepsItsFillAndTheRunGoesOn) {
    EffectsSession s;
    const auto normal = s.addGradientPath(s.addGradient(evenStops(2)));
    const auto damaged = s.addGradientPath(s.addGradient(evenStops(2)));
    const doc::GradientHandle damagedGradient = s.fillOf(damaged).gradient;
    const void* real = nullptr;
    ASSERT_EQ(s.session.basicSuite()->acquireSuite(kGradientSuiteId.name, kGradientSuiteId.version,
                                                   &real),
              kNoError);
    s.session.basicSuite()->releaseSuite(kGradientSuiteId.name, kGradientSuiteId.version);
    gRealGradients = static_cast<const GradientSuite*>(real);
    gOneStopGradient = damagedGradient.value;
    // A copy of the real table with one entry exchanged, so that all other gradient calls still
    // reach the host.
    GradientSuite oneStop = *gRealGradients;
    oneStop.countStops = countOneStop;
    s.session.suites().add(kGradientSuiteId, &oneStop);

    const size_t gradients = s.document().gradientCount();
    EffectsParams& p = s.acceptDialog();
    p.randomOpacity = 1;
    // One opacity draw per path in visiting order: 0.4 for the damaged path, 0.6 for the normal
    // one.
    s.script({0.4f, 0.6f});
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    EXPECT_EQ(s.fillOf(damaged).gradient, damagedGradient);
    EXPECT_FLOAT_EQ(s.pathOf(damaged).opacity, 0.4f);
    EXPECT_NE(s.fillOf(normal).gradient, s.fillOf(damaged).gradient);
    EXPECT_FLOAT_EQ(s.pathOf(normal).opacity, 0.6f);
    EXPECT_EQ(s.document().gradientCount(), gradients + 1);  // no new gradient left unused
    // Puts the real table back while oneStop, a local of this test, still exists.
    s.session.suites().add(kGradientSuiteId, gRealGradients);
}

}  // namespace
}  // namespace nql::testing
