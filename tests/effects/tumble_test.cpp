// "Tumble": its own reset, every draw in its order with its chance, the controls clamping what
// they cannot show, and what it leaves alone. The document has no paths, so every draw of the
// host's generator is Tumble's.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

// A block with every setting away from the values Tumble resets, on page 5 with Preview on.
void moveEverySetting(EffectsParams& p) {
    // The values here differ from what the tests expect after a Tumble, so a setting that the
    // reset misses keeps its moved value and fails. A new setting needs a value here that is
    // neither its reset value nor its scripted result.
    p.effect = kEffectColors;
    p.angle = 77;
    p.applyAngle = 1;
    p.length = 900;
    p.applyLength = 1;
    p.originH = 11;
    p.originV = 12;
    p.jitter = 30;
    p.midpointBlur = 20;
    p.applyMidpointBlur = 0;
    p.applyHilite = 1;
    p.hiliteAngle = 30;
    p.hiliteLength = 40;
    p.skipCount = 4;
    p.createCount = 5;
    p.randomApply = 60;
    p.interpolate = 10;
    p.averagePreset = 3;
    for (float& value : p.colorsValue) value = 5;
    p.colorsWrap = 1;
    p.colorsRandom = 1;
    for (float& value : p.invertValue) value = 7;
    for (int32_t& flag : p.invertChannel) flag = 0;
    // Only the fourth invert channel starts on, the reverse of the three before it. Tumble turns
    // those three on and leaves this one, with its value 7, as it was.
    p.invertChannel[3] = 1;
    p.lightPercent = 300;
    p.lineCount = 99;
    p.minimumStop = 10;
    p.maximumStop = 90;
    p.lineZoom = 50;
    p.fade = 20;
    p.maxStops = 50;
    p.colorSpread = 500;
    p.rampGap = 30;
    for (float& value : p.replaceValue) value = 3;
    for (int32_t& flag : p.replaceChannel) flag = 1;
    p.addToValue = 8;
    p.replaceWrap = 1;
    p.shiftStops = 9;
    // What Tumble never touches.
    const float matrix[6] = {7, 6, 5, 4, 3, 2};
    // Six different numbers, so a swapped or overwritten entry shows up. expectUntouched repeats
    // the same array, and the two must change together.
    for (int k = 0; k < 6; ++k) p.matrix[k] = matrix[k];
    p.applyMatrix = 1;
    p.stopsToAdd = 3;
    p.addMidpoint = 1;
    p.limitColor = 1;
    p.randomOpacity = 1;
    p.addOriginalLength = 1;
    p.typeLeave = 0;
    p.typeRandom = 1;
    p.activePage = 5;
    p.preview = 1;
}

// Holds only for a block that went through moveEverySetting, whose values are written out again
// here. Preview is left to the callers, because one test runs with it on and the other with it
// off. The checks are EXPECTs, so one run reports every setting that moved.
void expectUntouched(const EffectsParams& p) {
    const float matrix[6] = {7, 6, 5, 4, 3, 2};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p.matrix[k], matrix[k]) << "matrix " << k;
    EXPECT_EQ(p.applyMatrix, 1);
    EXPECT_EQ(p.stopsToAdd, 3);
    EXPECT_EQ(p.addMidpoint, 1);
    EXPECT_EQ(p.limitColor, 1);
    EXPECT_EQ(p.randomOpacity, 1);
    EXPECT_EQ(p.addOriginalLength, 1);
    EXPECT_EQ(p.typeLeave, 0);
    EXPECT_EQ(p.typeRandom, 1);
    EXPECT_EQ(p.invertValue[3], 7);
    EXPECT_EQ(p.invertChannel[3], 1);
    EXPECT_EQ(p.activePage, 5);
}

// A second use of the filter on a block moved by `prepare`; `actions` then runs in the dialog.
void inSecondUse(EffectsSession& s, const std::function<void(EffectsParams&)>& prepare,
                 const std::function<void(DialogUser&)>& actions) {
    // The first use commits a block, `prepare` then changes it, and only after that does the
    // second dialog open, so the dialog starts from the changed values. A failed ASSERT returns
    // from this helper alone, not from the test that called it, so the tests keep nothing after
    // the call.
    ASSERT_EQ(s.openDialog(), kNoError);
    s.commit();
    prepare(*s.params());
    s.useDialog(actions);
}

// Takes every optional step, so each chance draw is followed by the draws for its values. The
// script is consumed strictly in order: one draw too many or too few in Tumble shifts all later
// numbers, and the expected values below stop matching.
TEST(EffectsTumble, EveryStepTakenDrawsInItsOrderAndTheControlsClamp) {
    EffectsSession s;
    // A step with chance p is taken when r × 100 is above 100 − p. Here that is 99, which passes
    // even the rarest step, the second jitter at 10 %, whose limit is 90.
    const float pass = 0.99f;  // passes every chance
    inSecondUse(s, moveEverySetting, [&](DialogUser& u) {
        // Counted inside the dialog just before the click, so redraws from opening it are not
        // mistaken for Tumble's.
        const int previews = s.session.redrawCount();
        // Effect, average preset, colors, light and lines have no chance draw and come up on every
        // Tumble. Values that can go either way use two draws and scale their difference: origin
        // (0.75 − 0.25) × 200 = 100, colors (0.25 − 0.5) × 100 = -25, shift (0.25 − 0.5) × 20 =
        // -5. Invert moves around 255 in the same way: 255 + (0.5 − 0) × 60 = 285.
        s.script({
            0.5f,                            // effect: trunc(5.5) = Midpoints/blur
            pass, 0.25f,                     // angle 90
            pass, 0.5f,                      // length 250
            pass, 0.5f,                      // jitter 25
            pass, 0.2f,                      // jitter 50, replacing it
            pass, 0.75f, 0.25f, 0.1f, 0.6f,  // origin 100, -100
            pass, 0.5f,                      // midpoint/blur 49.5
            pass, 0.5f,  0.25f,              // hilite 180, 25
            pass, 0.5f,  0.99f,              // skip 3, create 6
            pass, 0.3f,                      // random apply 30
            pass, 0.4f,                      // interpolate 40
            0.5f,                            // average preset 12
            0.5f, 0.25f, 0.25f, 0.5f, 0.75f, 0.0f,  0.0f,  0.75f,  // colors 25, -25, 75, -75
            pass,                                                  // wrap colors
            pass, 0.5f,  0.0f,  0.0f, 0.5f,  0.25f, 0.25f,         // invert 285, 225, 255
            0.5f,                                                  // light 70
            0.5f,                                                  // lines 17
            pass, 0.5f,  0.5f,                                     // minimum 15, maximum 65
            pass, 0.5f,                                            // line zoom 80
            pass, 0.5f,                                            // fade 50
            pass, 0.0f,                                            // max stops 1, shown as 2
            pass, 0.5f,                                            // color spread 600
            pass, 0.5f,                                            // ramp gap 21
            pass, 0.2f,  pass,  0.4f, pass,  0.6f,  pass,  0.8f,   // replace 51, 102, 153, 204
            pass, 0.5f,  0.25f,                                    // add to 5
            pass,                                                  // wrap replaced colours
            pass, 0.25f, 0.5f,                                     // shift -5
        });
        u.clickButton("Tumble");
        s.expectAllDrawsMade();
        EXPECT_EQ(s.session.redrawCount(), previews + 1);  // one preview, through the refresh

        const EffectsParams& p = u.params();
        EXPECT_EQ(p.effect, kEffectMidpoints);
        // The list in the dialog is checked as well as the block, so a Tumble that changed the
        // block without refreshing its controls would fail.
        EXPECT_EQ(u.selected(112), kEffectMidpoints);
        EXPECT_FLOAT_EQ(p.angle, 90);
        EXPECT_EQ(p.applyAngle, 1);
        EXPECT_FLOAT_EQ(p.length, 250);
        EXPECT_EQ(p.applyLength, 1);
        // The second jitter step overwrites the first: 0.2 gives 50, and the 25 drawn before it is
        // neither kept nor added.
        EXPECT_FLOAT_EQ(p.jitter, 50);
        EXPECT_FLOAT_EQ(p.originH, 100);
        EXPECT_FLOAT_EQ(p.originV, -100);
        EXPECT_FLOAT_EQ(p.midpointBlur, 49.5f);
        EXPECT_EQ(p.applyMidpointBlur, 1);
        EXPECT_EQ(p.applyHilite, 1);
        EXPECT_FLOAT_EQ(p.hiliteAngle, 180);
        EXPECT_FLOAT_EQ(p.hiliteLength, 25);
        EXPECT_EQ(p.skipCount, 3);
        EXPECT_EQ(p.createCount, 6);
        EXPECT_FLOAT_EQ(p.randomApply, 30);
        EXPECT_FLOAT_EQ(p.interpolate, 40);
        EXPECT_EQ(p.averagePreset, 12);
        EXPECT_EQ(u.selected(110), 12);
        const float colors[4] = {25, -25, 75, -75};
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(p.colorsValue[k], colors[k]) << k;
        EXPECT_EQ(p.colorsWrap, 1);
        // No draw in the script belongs to this flag. It was moved to 1, so the 0 comes from the
        // reset.
        EXPECT_EQ(p.colorsRandom, 0);
        const float inverts[3] = {285, 225, 255};
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(p.invertValue[k], inverts[k]) << k;
            // These flags have no draws of their own either: they were moved to 0 and the reset
            // turns them on, whether or not the invert step is taken.
            EXPECT_EQ(p.invertChannel[k], 1) << k;
        }
        EXPECT_FLOAT_EQ(p.lightPercent, 70);
        EXPECT_EQ(p.lineCount, 17);
        EXPECT_FLOAT_EQ(p.minimumStop, 15);
        EXPECT_FLOAT_EQ(p.maximumStop, 65);
        EXPECT_FLOAT_EQ(p.lineZoom, 80);
        EXPECT_FLOAT_EQ(p.fade, 50);
        // The draw gives 1, but the control shows no less than 2, and the block ends up with the
        // control's number rather than the drawn one.
        EXPECT_EQ(p.maxStops, 2);
        EXPECT_EQ(u.value(34), 2);
        EXPECT_FLOAT_EQ(p.colorSpread, 600);
        EXPECT_FLOAT_EQ(p.rampGap, 21);
        const float replaced[4] = {51, 102, 153, 204};
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(p.replaceValue[k], replaced[k]) << k;
            EXPECT_EQ(p.replaceChannel[k], 1) << k;
        }
        EXPECT_FLOAT_EQ(p.addToValue, 5);
        EXPECT_EQ(p.replaceWrap, 1);
        EXPECT_FLOAT_EQ(p.shiftStops, -5);
        EXPECT_EQ(p.preview, 1);
        EXPECT_TRUE(u.state(3));
        EXPECT_EQ(p.previewBuilt, 1);
        expectUntouched(p);
        EXPECT_TRUE(u.visible(69));  // still page 5
    });
}

TEST(EffectsTumble, AMaximumDrawnBeyondItsRangeIsClampedByItsControl) {
    EffectsSession s;
    inSecondUse(
        s, [](EffectsParams& p) { p.preview = 0; },
        [&](DialogUser& u) {
            // With no step taken Tumble makes 37 draws; the stops step adds two for its values,
            // hence 39. Effect through lines use indices 0 to 23, so index 24 is the stops' chance
            // and 25 and 26 are its values. A draw added earlier in Tumble moves all three
            // indices.
            std::vector<float> draws(39, 0.0f);  // every chance fails but the stops' (18th):
            draws[24] = 0.99f;
            draws[25] = 0.99f;  // minimum 29.7
            draws[26] = 0.99f;  // maximum 29.7 + 99 = 128.7
            s.script(draws);
            u.clickButton("Tumble");
            s.expectAllDrawsMade();
            // The minimum is 0.99 × 30, and clamping the maximum that was built on it does not
            // change it.
            EXPECT_FLOAT_EQ(u.params().minimumStop, 29.7f);
            EXPECT_EQ(u.params().maximumStop, 100);
            EXPECT_EQ(u.value(32), 100);
        });
}

// The colour model of the session, with the values the reset must leave in the invert and replace
// settings for that model.
struct ModelCase {
    doc::ColorModel model;
    float invertValue;
    float replaceValue;
};

class EffectsTumbleByModel : public ::testing::TestWithParam<ModelCase> {};

// Chance draws exactly at their thresholds: r × 100 equal to 100 − p is not taken.
TEST_P(EffectsTumbleByModel, NoStepTakenLeavesTheResetWithTheModelsColours) {
    EffectsSession s(GetParam().model);
    inSecondUse(
        s,
        [](EffectsParams& p) {
            moveEverySetting(p);
            // Has to follow moveEverySetting, which turns Preview on.
            p.preview = 0;
        },
        [&](DialogUser& u) {
            const int previews = s.session.redrawCount();
            // A step not taken draws only its chance, so each has a single number here. The limit
            // depends on the chance: 0.7 for 30 %, 0.8 for 20 %, 0.85 for 15 %, 0.9 for 10 %.
            // Changing a chance in Tumble means moving its number here too.
            s.script({
                0.95f,                         // effect: trunc(10.45) = Zap stops
                0.0f, 0.0f,                    // angle, length (70 %)
                0.7f, 0.9f, 0.7f, 0.7f, 0.7f,  // jitter, jitter (10 %), origin, midpoint, hilite
                0.7f, 0.8f, 0.8f,              // skip/create, random apply and interpolate (20 %)
                0.99f,                         // average preset 24
                0.1f, 0.2f, 0.6f, 0.1f, 0.5f, 0.5f, 0.9f, 0.0f,  // colors -10, 50, 0, 90
                0.7f, 0.7f,                                      // wrap, invert
                0.5f,                                            // light 70
                0.99f,                                           // lines 31
                0.7f, 0.7f, 0.85f, 0.7f, 0.7f, 0.7f,  // stops, zoom, fade (15 %), max stops,
                                                      // spread, ramp gap
                0.7f, 0.7f, 0.7f, 0.7f,               // the four replace channels
                0.7f, 0.7f, 0.5f,                     // add to, wrap, shift (50 %)
            });
            u.clickButton("Tumble");
            s.expectAllDrawsMade();
            EXPECT_EQ(s.session.redrawCount(), previews);  // Preview stays off

            const EffectsParams& p = u.params();
            EXPECT_EQ(p.effect, kEffectZapStops);
            EXPECT_EQ(u.selected(112), kEffectZapStops);
            EXPECT_EQ(p.angle, 0);
            EXPECT_EQ(p.applyAngle, 0);
            EXPECT_EQ(p.length, 200);
            EXPECT_EQ(p.applyLength, 0);
            EXPECT_EQ(p.originH, 0);
            EXPECT_EQ(p.originV, 0);
            EXPECT_EQ(p.jitter, 0);
            EXPECT_EQ(p.midpointBlur, 50);
            EXPECT_EQ(p.applyMidpointBlur, 1);
            EXPECT_EQ(p.applyHilite, 0);
            EXPECT_EQ(p.hiliteAngle, 0);
            EXPECT_EQ(p.hiliteLength, 0);
            EXPECT_EQ(p.skipCount, 0);
            EXPECT_EQ(p.createCount, 1);
            EXPECT_EQ(p.randomApply, 100);
            EXPECT_EQ(p.interpolate, -1);
            EXPECT_EQ(p.averagePreset, 24);
            const float colors[4] = {-10, 50, 0, 90};
            // Colors are drawn even when every chance fails, so these are not reset values. The
            // tolerance is needed because 0.1 and 0.2 have no exact float form, and their scaled
            // difference need not be exactly -10.
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(p.colorsValue[k], colors[k], 1e-4) << k;
            EXPECT_EQ(p.colorsWrap, 0);
            EXPECT_EQ(p.colorsRandom, 0);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(p.invertValue[k], GetParam().invertValue) << k;
                // The three invert controls have consecutive ids from 25, and the four replace
                // controls further down from 37. Reading them shows that the model's value also
                // fits the range of its control.
                EXPECT_EQ(u.value(25 + k), GetParam().invertValue) << k;
                EXPECT_EQ(p.invertChannel[k], 1) << k;
            }
            EXPECT_FLOAT_EQ(p.lightPercent, 70);
            EXPECT_EQ(p.lineCount, 31);
            EXPECT_EQ(p.minimumStop, 0);
            EXPECT_EQ(p.maximumStop, 100);
            EXPECT_EQ(p.lineZoom, 100);
            EXPECT_EQ(p.fade, -1);
            EXPECT_EQ(p.maxStops, 10);
            EXPECT_EQ(p.colorSpread, 1000);
            EXPECT_EQ(p.rampGap, 10);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(p.replaceValue[k], GetParam().replaceValue) << k;
                EXPECT_EQ(u.value(37 + k), GetParam().replaceValue) << k;
                EXPECT_EQ(p.replaceChannel[k], 0) << k;
            }
            EXPECT_EQ(p.addToValue, 0);
            EXPECT_EQ(p.replaceWrap, 0);
            // The reset leaves 5 here, not 0; a shift step wrongly taken at its 50 % limit would
            // ask for draws beyond the end of the script.
            EXPECT_EQ(p.shiftStops, 5);
            EXPECT_EQ(p.preview, 0);
            EXPECT_FALSE(u.state(3));
            // With Preview off nothing is built, whereas the same click with Preview on leaves
            // this at 1.
            EXPECT_EQ(p.previewBuilt, 0);
            expectUntouched(p);
        });
}

// The two models differ in both values: rgb resets invert and replace to 255, gray resets invert
// to 100 and replace to 0. A reset that ignored the model would fail one of the cases.
INSTANTIATE_TEST_SUITE_P(Models, EffectsTumbleByModel,
                         ::testing::Values(ModelCase{doc::ColorModel::rgb, 255, 255},
                                           ModelCase{doc::ColorModel::gray, 100, 0}));

}  // namespace
}  // namespace nql::testing
