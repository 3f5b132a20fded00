// The stop operations through the driver, effect by effect: one path, its gradient, the values
// set, the draws scripted, and the stops the new gradient must hold.
#include <gtest/gtest.h>

#include "tests/effects/stop_cases.h"

namespace nql::testing {
namespace {

class StopEffects : public ::testing::TestWithParam<StopEffectCase> {};

TEST_P(StopEffects, WriteTheExpectedStops) {
    runStopCase(GetParam());
}

// The midpoint step holds its value to 13..87: 95 becomes 87, while 5 and -50 both become 13. With
// the step switched off, the source midpoint of 30 survives. Elsewhere in these tables an expected
// midpoint of 50 is this step's untouched setting replacing the 30 of the source. The average of a
// single gray level is that level, so the colour stays at 0.3 and only the midpoint is under test.
INSTANTIATE_TEST_SUITE_P(
    MidpointStep, StopEffects,
    ::testing::Values(
        StopEffectCase{"AboveTheRange",
                       ColorModel::gray,
                       ends(gray(0.3f)),
                       effect(kEffectAverage, [](EffectsParams& p) { p.midpointBlur = 95; }),
                       {},
                       ends(gray(0.3f), 87)},
        StopEffectCase{"BelowTheRange",
                       ColorModel::gray,
                       ends(gray(0.3f)),
                       effect(kEffectAverage, [](EffectsParams& p) { p.midpointBlur = 5; }),
                       {},
                       ends(gray(0.3f), 13)},
        StopEffectCase{"Negative",
                       ColorModel::gray,
                       ends(gray(0.3f)),
                       effect(kEffectAverage, [](EffectsParams& p) { p.midpointBlur = -50; }),
                       {},
                       ends(gray(0.3f), 13)},
        StopEffectCase{"Off",
                       ColorModel::gray,
                       ends(gray(0.3f)),
                       effect(kEffectAverage, [](EffectsParams& p) { p.applyMidpointBlur = 0; }),
                       {},
                       ends(gray(0.3f), 30)}),
    [](const auto& info) { return std::string(info.param.name); });

// Amounts are read on the scale of the colour: percent for process colours, 0 to 255 for RGB. Each
// is added to its channel, and the sum is then either wrapped round or limited to 0..1. Apart from
// the random case, the draw lists are empty, since a fixed amount needs no random number.
INSTANTIATE_TEST_SUITE_P(
    Colors, StopEffects,
    ::testing::Values(
        StopEffectCase{"ProcessWrapped",
                       ColorModel::cmyk,
                       ends(cmyk(0.8f, 0.1f, 0.2f, 0.3f)),
                       effect(kEffectColors,
                              [](EffectsParams& p) {
                                  // 0.8 + 0.3 = 1.1 passes the end and comes round to 0.1. The
                                  // other three channels have no amount set and keep their values.
                                  p.colorsValue[0] = 30;
                                  p.colorsWrap = 1;
                              }),
                       {},
                       ends(cmyk(0.1f, 0.1f, 0.2f, 0.3f), 50)},
        // A channel that lands exactly on 1 or 0 stays there; only one past them comes round.
        StopEffectCase{"ProcessWrappedOnlyPastTheEnds",
                       ColorModel::cmyk,
                       ends(cmyk(0.5f, 0.5f, 0.25f, 0.75f)),
                       effect(kEffectColors,
                              [](EffectsParams& p) {
                                  // 0.5 + 0.5 is exactly 1. Wrapping it as well would turn a full
                                  // channel into an empty one.
                                  p.colorsValue[0] = 50;
                                  // 0.5 - 0.5 is exactly 0 and must not come round to 1.
                                  p.colorsValue[1] = -50;
                                  // 0.25 - 0.5 = -0.25 is below the range and comes round to 0.75.
                                  p.colorsValue[2] = -50;
                                  // 0.75 + 0.5 = 1.25 is above the range and comes round to 0.25.
                                  p.colorsValue[3] = 50;
                                  p.colorsWrap = 1;
                              }),
                       {},
                       ends(cmyk(1, 0, 0.75f, 0.25f), 50)},
        StopEffectCase{"ProcessLimited",
                       ColorModel::cmyk,
                       ends(cmyk(0.8f, 0.1f, 0.2f, 0.3f)),
                       effect(kEffectColors, [](EffectsParams& p) { p.colorsValue[0] = 30; }),
                       {},
                       ends(cmyk(1, 0.1f, 0.2f, 0.3f), 50)},
        StopEffectCase{"RgbFullScale",
                       ColorModel::rgb,
                       ends(rgb(0.2f, 0.5f, 0.9f)),
                       effect(kEffectColors,
                              [](EffectsParams& p) {
                                  // 255 is a whole channel, so each sum is at least 1 and is
                                  // limited to 1. If the amount were read as a percentage, the
                                  // result would be the same; the two cases with 51 are what pin
                                  // the scale down.
                                  for (float& v : p.colorsValue) v = 255;
                              }),
                       {},
                       ends(rgb(1, 1, 1), 50)},
        StopEffectCase{"RgbWrapped",
                       ColorModel::rgb,
                       ends(rgb(0.2f, 0.5f, 0.9f)),
                       effect(kEffectColors,
                              [](EffectsParams& p) {
                                  // Only blue passes the end: 0.9 + 0.2 = 1.1 comes round to 0.1,
                                  // while red and green become 0.4 and 0.7.
                                  for (float& v : p.colorsValue) v = 51;  // 0.2 of a channel
                                  p.colorsWrap = 1;
                              }),
                       {},
                       ends(rgb(0.4f, 0.7f, 0.1f), 50)},
        StopEffectCase{"RgbLimited",
                       ColorModel::rgb,
                       ends(rgb(0.2f, 0.5f, 0.9f)),
                       effect(kEffectColors,
                              [](EffectsParams& p) {
                                  // The same sums as in the wrapped case, but without the wrap
                                  // blue stops at 1 instead of coming round to 0.1.
                                  for (float& v : p.colorsValue) v = 51;
                              }),
                       {},
                       ends(rgb(0.4f, 0.7f, 1), 50)},
        StopEffectCase{
            "RandomPartsInChannelOrder", ColorModel::cmyk, ends(cmyk(0.1f, 0.1f, 0.1f, 0.1f)),
            effect(kEffectColors,
                   [](EffectsParams& p) {
                       // With random amounts, a draw scales the channel's amount: 0.5 * 0.3 = 0.15
                       // takes the first channel from 0.1 to 0.25.
                       p.colorsValue[0] = 30;
                       // The second draw of 0.1 gives 0.1 * 0.3 = 0.03, hence 0.13. The different
                       // draws show that the channels are served in order.
                       p.colorsValue[1] = 30;
                       // Four draws are made per stop even though the last two channels have no
                       // amount: their 0.9 is used up and changes nothing. Skipping such channels
                       // would leave scripted draws over.
                       p.colorsRandom = 1;
                   }),
            times(2, {0.5f, 0.1f, 0.9f, 0.9f}), ends(cmyk(0.25f, 0.13f, 0.1f, 0.1f), 50)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each inverted channel becomes its distance from the full value: 1 - 0.2 = 0.8. With the default
// settings the black of a process colour is left at 0.5 while the other three inks are turned
// over. The gray case puts a gray stop in a CMYK document, where it is still inverted as a gray,
// 0.3 to 0.7, and is not converted to process.
INSTANTIATE_TEST_SUITE_P(Invert, StopEffects,
                         ::testing::Values(StopEffectCase{"ProcessDefaultsLeaveBlack",
                                                          ColorModel::cmyk,
                                                          ends(cmyk(0.2f, 0.4f, 0.6f, 0.5f)),
                                                          effect(kEffectInvert),
                                                          {},
                                                          ends(cmyk(0.8f, 0.6f, 0.4f, 0.5f), 50)},
                                           StopEffectCase{"RgbDefaults",
                                                          ColorModel::rgb,
                                                          ends(rgb(0.2f, 0.4f, 0.6f)),
                                                          effect(kEffectInvert),
                                                          {},
                                                          ends(rgb(0.8f, 0.6f, 0.4f), 50)},
                                           StopEffectCase{"Gray",
                                                          ColorModel::cmyk,
                                                          ends(gray(0.3f)),
                                                          effect(kEffectInvert),
                                                          {},
                                                          ends(gray(0.7f), 50)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The percentage multiplies every channel, black included: at 50, a black of 1 becomes 0.5. Each
// stop makes two draws, a sign and an amount, and does so even with no jitter, hence four for two
// stops. The resulting offset is shared by all channels of the stop, unlike the per-channel jitter
// of other effects. In the offset case it is -0.5 * 0.2 = -0.1, so the first three inks go from
// 0.5 to 0.4 while black moves by a third of that, from 0.6 to about 0.567.
INSTANTIATE_TEST_SUITE_P(
    Lightness, StopEffects,
    ::testing::Values(
        StopEffectCase{"HalfOnRgb", ColorModel::rgb, ends(rgb(0.4f, 0.6f, 0.8f)),
                       effect(kEffectLightness, [](EffectsParams& p) { p.lightPercent = 50; }),
                       repeated(4), ends(rgb(0.2f, 0.3f, 0.4f), 50)},
        StopEffectCase{"HalfOnProcess", ColorModel::cmyk, ends(cmyk(0.4f, 0.6f, 0.8f, 1)),
                       effect(kEffectLightness, [](EffectsParams& p) { p.lightPercent = 50; }),
                       repeated(4), ends(cmyk(0.2f, 0.3f, 0.4f, 0.5f), 50)},
        StopEffectCase{"OffsetMovesBlackAThird", ColorModel::cmyk,
                       ends(cmyk(0.5f, 0.5f, 0.5f, 0.6f)),
                       effect(kEffectLightness, [](EffectsParams& p) { p.jitter = 20; }),
                       times(2, {0.7f, 0.5f}),  // sign -1, then a half of 0.2
                       ends(cmyk(0.4f, 0.4f, 0.4f, 0.6f - 0.1f / 3), 50)}),
    [](const auto& info) { return std::string(info.param.name); });

// One draw serves the whole gradient, so all stops move by the same distance. With the default
// setting that is 5: the stop at 0 moves to 5, while 98 + 5 and 100 + 5 are both held at 100. A
// shift of -200 brings all three to 0. Stops that meet at one position are neither merged nor
// reordered, and each keeps its colour, so the expected list has as many entries as the source.
INSTANTIATE_TEST_SUITE_P(
    Shift, StopEffects,
    ::testing::Values(
        StopEffectCase{
            "LimitedAtTheEnd",
            ColorModel::rgb,
            {rgbStop(0, 0, 0, 0, 30), rgbStop(98, 0.5f, 0.5f, 0.5f, 30), rgbStop(100, 1, 1, 1, 30)},
            effect(kEffectShiftStops),
            {0.5f},
            {rgbStop(5, 0, 0, 0), rgbStop(100, 0.5f, 0.5f, 0.5f), rgbStop(100, 1, 1, 1)}},
        StopEffectCase{
            "LimitedAtTheStart",
            ColorModel::rgb,
            {rgbStop(0, 0, 0, 0, 30), rgbStop(98, 0.5f, 0.5f, 0.5f, 30), rgbStop(100, 1, 1, 1, 30)},
            effect(kEffectShiftStops, [](EffectsParams& p) { p.shiftStops = -200; }),
            {0.5f},
            {rgbStop(0, 0, 0, 0), rgbStop(0, 0.5f, 0.5f, 0.5f), rgbStop(0, 1, 1, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight draws a process stop (a sign and an amount per channel) whatever the jitter; a middle
// stop first draws its apply chance.
INSTANTIATE_TEST_SUITE_P(
    Zap, StopEffects,
    ::testing::Values(
        StopEffectCase{"ChainFirstLastMiddle", ColorModel::cmyk,
                       spread({cmyk(0.3f, 0, 0, 0), cmyk(0.3f, 0, 0, 0), cmyk(0.3f, 0, 0, 0)}),
                       effect(kEffectZapStops), repeated(8 + 8 + 9),
                       spread({cmyk(0.3f, 0, 0, 0), cmyk(0.9f, 0, 0, 0), cmyk(0.6f, 0, 0, 0)}, 50)},
        StopEffectCase{"FullChannelStartsTheChainAgain", ColorModel::cmyk,
                       spread({cmyk(0.3f, 0, 0, 0), cmyk(0.3f, 0, 0, 0), cmyk(0.3f, 0, 0, 0),
                               cmyk(0.3f, 0, 0, 0), cmyk(0.3f, 0, 0, 0)}),
                       effect(kEffectZapStops), repeated(8 + 8 + 3 * 9),
                       spread({cmyk(0.3f, 0, 0, 0), cmyk(0.9f, 0, 0, 0), cmyk(1, 0, 0, 0),
                               cmyk(0.3f, 0, 0, 0), cmyk(0.6f, 0, 0, 0)},
                              50)},
        // Only a channel at full strength starts again: one just below it carries on.
        StopEffectCase{
            "AlmostFullChannelCarriesOn", ColorModel::cmyk,
            spread({cmyk(0.495f, 0, 0, 0), cmyk(0.3f, 0, 0, 0), cmyk(0.5f, 0, 0, 0)}),
            effect(kEffectZapStops), repeated(8 + 8 + 9),
            spread({cmyk(0.495f, 0, 0, 0), cmyk(1, 0, 0, 0), cmyk(0.995f, 0, 0, 0)}, 50)}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the setter for one entry of the average list. The jitter is optional because it costs
// draws: at 0 this effect makes no jitter draws, and those cases can script an empty list.
auto preset(int32_t number, float jitter = 0) {
    return effect(kEffectAverage, [number, jitter](EffectsParams& p) {
        // A number outside the list is accepted and gives the plain mean, as entry 0 does: 40
        // turns (0.2, 0.4, 0.6) into 0.4 on each channel.
        p.averagePreset = number;
        // Jitter comes after the averaging and works per channel, with a sign and an amount for
        // each: a mean of 0.4 with draws 0.2 and 0.5 at jitter 10 gives 0.45.
        p.jitter = jitter;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Average, StopEffects,
    ::testing::Values(
        StopEffectCase{"Preset12ProcessAtHalfIsOff",
                       ColorModel::cmyk,
                       ends(cmyk(0.5f, 0.5f, 0.5f, 0.5f)),
                       preset(12),
                       {},
                       ends(cmyk(0, 0, 0, 0), 50)},
        StopEffectCase{"Preset13ProcessAtHalfIsOff",
                       ColorModel::cmyk,
                       ends(cmyk(0.5f, 0.5f, 0.5f, 0.5f)),
                       preset(13),
                       {},
                       ends(cmyk(0, 0, 0, 0), 50)},
        StopEffectCase{"Preset12RgbAtHalfIsOff",
                       ColorModel::rgb,
                       ends(rgb(0.5f, 0.5f, 0.5f)),
                       preset(12),
                       {},
                       ends(rgb(0, 0, 0), 50)},
        StopEffectCase{"Preset13RgbAtHalfIsOff",
                       ColorModel::rgb,
                       ends(rgb(0.5f, 0.5f, 0.5f)),
                       preset(13),
                       {},
                       ends(rgb(0, 0, 0), 50)},
        StopEffectCase{"Preset12AboveHalfIsOn",
                       ColorModel::rgb,
                       ends(rgb(0.6f, 0.6f, 0.6f)),
                       preset(12),
                       {},
                       ends(rgb(1, 1, 1), 50)},
        StopEffectCase{"Preset18BlackAboveCyanIsAHalf",
                       ColorModel::cmyk,
                       ends(cmyk(0.3f, 0.1f, 0.2f, 0.4f)),
                       preset(18),
                       {},
                       ends(cmyk(0.5f, 0.5f, 0.5f, 0.5f), 50)},
        StopEffectCase{"Preset18BlackEqualToCyanIsAQuarter",
                       ColorModel::cmyk,
                       ends(cmyk(0.4f, 0.1f, 0.2f, 0.4f)),
                       preset(18),
                       {},
                       ends(cmyk(0.25f, 0.25f, 0.25f, 0.25f), 50)},
        StopEffectCase{"Preset19RedEqualToGreenIsTheInverseOfBlue",
                       ColorModel::rgb,
                       ends(rgb(0.5f, 0.5f, 0.2f)),
                       preset(19),
                       {},
                       ends(rgb(0.8f, 0.8f, 0.8f), 50)},
        StopEffectCase{"Preset13BelowHalfIsOn",
                       ColorModel::rgb,
                       ends(rgb(0.4f, 0.4f, 0.4f)),
                       preset(13),
                       {},
                       ends(rgb(1, 1, 1), 50)},
        StopEffectCase{"DefaultThenJitter", ColorModel::rgb, ends(rgb(0.2f, 0.4f, 0.6f)),
                       preset(0, 10), times(2, {0.2f, 0.5f, 0.2f, 0.5f, 0.2f, 0.5f}),
                       ends(rgb(0.45f, 0.45f, 0.45f), 50)},
        StopEffectCase{"Jitter3DrawsAddThenSubtract", ColorModel::rgb, ends(rgb(0.4f, 0.4f, 0.4f)),
                       preset(23), times(2, {0.3f, 0.1f}), ends(rgb(0.6f, 0.6f, 0.6f), 50)},
        StopEffectCase{"ProcessWeights",
                       ColorModel::cmyk,
                       ends(cmyk(0.1f, 0.2f, 0.3f, 0.4f)),
                       preset(20),
                       {},  // (10C + 20M + 30Y + 5K) / 65 = 16 / 65
                       ends(cmyk(16.0f / 65, 16.0f / 65, 16.0f / 65, 16.0f / 65), 50)},
        StopEffectCase{"AnEntryOutsideTheListAverages",
                       ColorModel::rgb,
                       ends(rgb(0.2f, 0.4f, 0.6f)),
                       preset(40),
                       {},
                       ends(rgb(0.4f, 0.4f, 0.4f), 50)}),
    [](const auto& info) { return std::string(info.param.name); });

// A flagged channel first takes its replacement value; the added amount then goes to all channels,
// flagged or not. Wrapping or limiting comes last, on the sum. Replacement values use the scale of
// the colour, 255 or 100 for a full channel, while the added amount is a percentage in RGB too: 50
// adds 0.5.
INSTANTIATE_TEST_SUITE_P(ReplaceChannels, StopEffects,
                         ::testing::Values(StopEffectCase{"RgbWrapped",
                                                          ColorModel::rgb,
                                                          ends(rgb(0.1f, 0.3f, 0.8f)),
                                                          effect(kEffectReplaceChannels,
                                                                 [](EffectsParams& p) {
                                                                     // The replaced red no longer depends on its old 0.1:
                                                                     // 1 + 0.5 = 1.5 comes round to 0.5.
                                                                     p.replaceChannel[0] =
                                                                         1;  // with the default 255
                                                                     // Reaches the unflagged channels as well: green 0.3
                                                                     // becomes 0.8, and blue 0.8 becomes 1.3, which wraps
                                                                     // to 0.3.
                                                                     p.addToValue = 50;
                                                                     p.replaceWrap = 1;
                                                                 }),
                                                          {},
                                                          ends(rgb(0.5f, 0.8f, 0.3f), 50)},
                                           StopEffectCase{"RgbLimited",
                                                          ColorModel::rgb,
                                                          ends(rgb(0.1f, 0.3f, 0.8f)),
                                                          effect(kEffectReplaceChannels,
                                                                 [](EffectsParams& p) {
                                                                     p.replaceChannel[0] = 1;
                                                                     // The same sums without the wrap: red at 1.5 and
                                                                     // blue at 1.3 are both held at 1, and green at 0.8
                                                                     // is within range.
                                                                     p.addToValue = 50;
                                                                 }),
                                                          {},
                                                          ends(rgb(1, 0.8f, 1), 50)},
                                           StopEffectCase{"WrappedOnlyPastOne",
                                                          ColorModel::cmyk,
                                                          ends(cmyk(0.5f, 0.75f, 0.25f, 0.5f)),
                                                          effect(kEffectReplaceChannels,
                                                                 [](EffectsParams& p) {
                                                                     // No channel is flagged, so this is the addition
                                                                     // alone. Both channels at 0.5 land exactly on 1 and
                                                                     // stay there; 0.75 reaches 1.25 and comes round to
                                                                     // 0.25.
                                                                     p.addToValue = 50;
                                                                     p.replaceWrap = 1;
                                                                 }),
                                                          {},
                                                          ends(cmyk(1, 0.25f, 0.75f, 1), 50)},
                                           StopEffectCase{"WrappedOnlyPastZero",
                                                          ColorModel::cmyk,
                                                          ends(cmyk(0.5f, 0.75f, 0.25f, 0)),
                                                          effect(kEffectReplaceChannels,
                                                                 [](EffectsParams& p) {
                                                                     // The mirror of the case above: 0.5 lands exactly on
                                                                     // 0 and stays, 0.25 falls to -0.25 and comes round
                                                                     // to 0.75, and an empty channel at -0.5 comes round
                                                                     // to 0.5.
                                                                     p.addToValue = -50;
                                                                     p.replaceWrap = 1;
                                                                 }),
                                                          {},
                                                          ends(cmyk(0, 0.25f, 0.75f, 0.5f), 50)},
                                           StopEffectCase{"AWrappedResultIsKeptAsItIs",
                                                          ColorModel::cmyk,
                                                          ends(cmyk(0.1f, 0.2f, 0.3f, 0.4f)),
                                                          effect(kEffectReplaceChannels,
                                                                 [](EffectsParams& p) {
                                                                     p.replaceChannel[0] = 1;
                                                                     // 200 percent is a channel of 2, which with the
                                                                     // added 0.5 makes 2.5. The wrap takes off one whole
                                                                     // only once and nothing limits the result
                                                                     // afterwards, so 1.5 is expected. A repeated wrap
                                                                     // would give 0.5, and a limit would give 1.
                                                                     p.replaceValue[0] = 200;
                                                                     p.addToValue = 50;
                                                                     p.replaceWrap = 1;
                                                                 }),
                                                          {},
                                                          ends(cmyk(1.5f, 0.7f, 0.8f, 0.9f), 50)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The colours pass through unchanged unless jitter is set, and without jitter no draws are made.
// In the jitter case eight pairs cover two stops of four channels. Each pair moves its channel by
// -0.5 * 0.3 = -0.15, or by -0.05 for black, so the inks end at 0.35 and black at 0.45.
INSTANTIATE_TEST_SUITE_P(
    Midpoints, StopEffects,
    ::testing::Values(
        StopEffectCase{"AddedToTheStops",
                       ColorModel::rgb,
                       ends(rgb(0.1f, 0.2f, 0.3f), 40),
                       effect(kEffectMidpoints,
                              [](EffectsParams& p) {
                                  // Switches from replacing the midpoint to adding to it: 40 + 20
                                  // = 60. The last case has the same 20 without this flag and ends
                                  // at 20.
                                  p.addMidpoint = 1;
                                  p.midpointBlur = 20;
                              }),
                       {},
                       ends(rgb(0.1f, 0.2f, 0.3f), 60)},
        StopEffectCase{"AddedAndLimited",
                       ColorModel::rgb,
                       ends(rgb(0.1f, 0.2f, 0.3f), 40),
                       effect(kEffectMidpoints,
                              [](EffectsParams& p) {
                                  p.addMidpoint = 1;
                                  // The limit applies to the sum and not to the amount: 60 alone
                                  // is within 13..87, but 40 + 60 = 100 is held at 87.
                                  p.midpointBlur = 60;
                              }),
                       {},
                       ends(rgb(0.1f, 0.2f, 0.3f), 87)},
        // The jitter after it moves black a third as far as the other inks.
        StopEffectCase{"JitterMovesBlackAThird", ColorModel::cmyk,
                       ends(cmyk(0.5f, 0.5f, 0.5f, 0.5f)),
                       effect(kEffectMidpoints, [](EffectsParams& p) { p.jitter = 30; }),
                       times(8, {0.7f, 0.5f}),  // sign -1, half of 0.3
                       ends(cmyk(0.35f, 0.35f, 0.35f, 0.45f), 50)},
        StopEffectCase{"Replacing",
                       ColorModel::rgb,
                       ends(rgb(0.1f, 0.2f, 0.3f), 40),
                       effect(kEffectMidpoints, [](EffectsParams& p) { p.midpointBlur = 20; }),
                       {},
                       ends(rgb(0.1f, 0.2f, 0.3f), 20)}),
    [](const auto& info) { return std::string(info.param.name); });

// A custom colour keeps its ink and tint through the colour effects; only the midpoint moves.
INSTANTIATE_TEST_SUITE_P(
    CustomColours, StopEffects,
    ::testing::Values(StopEffectCase{"Average",
                                     ColorModel::cmyk,
                                     ends(ink(0.7f)),
                                     effect(kEffectAverage),
                                     {},
                                     ends(ink(0.7f), 50)},
                      StopEffectCase{"Colors",
                                     ColorModel::cmyk,
                                     ends(ink(0.7f)),
                                     effect(kEffectColors,
                                            [](EffectsParams& p) {
                                                // The amount would move a process channel by up to
                                                // 0.3, so an unchanged tint shows that the stop is
                                                // passed over and not merely given nothing to add.
                                                for (float& v : p.colorsValue) v = 30;
                                                // Random amounts cost a process stop four draws, but
                                                // a custom colour makes none, as the empty draw list
                                                // requires. This differs from lightness, which draws
                                                // before it matters what kind of colour the stop
                                                // has.
                                                p.colorsRandom = 1;
                                            }),
                                     {},
                                     ends(ink(0.7f), 50)},
                      StopEffectCase{"Invert",
                                     ColorModel::cmyk,
                                     ends(ink(0.7f)),
                                     effect(kEffectInvert),
                                     {},
                                     ends(ink(0.7f), 50)},
                      StopEffectCase{
                          "LightnessStillDraws", ColorModel::cmyk, ends(ink(0.7f)),
                          effect(kEffectLightness, [](EffectsParams& p) { p.lightPercent = 50; }),
                          repeated(4), ends(ink(0.7f), 50)},
                      StopEffectCase{"ReplaceChannels",
                                     ColorModel::cmyk,
                                     ends(ink(0.7f)),
                                     effect(kEffectReplaceChannels,
                                            [](EffectsParams& p) {
                                                // With every channel flagged, a stop treated as
                                                // process would lose its colour altogether; the tint
                                                // of 0.7 must survive both this and the amount added
                                                // below.
                                                for (int32_t& flag : p.replaceChannel) flag = 1;
                                                p.addToValue = 20;
                                            }),
                                     {},
                                     ends(ink(0.7f), 50)}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the ink name directly on the written stops, apart from the table, which compares whole
// stops. Invert stands in for the colour effects here.
TEST(CustomColours, KeepTheirInk) {
    EffectsSession s(ColorModel::cmyk);
    const auto art = s.addGradientPath(s.addGradient(ends(ink(0.7f))));
    EffectsParams& p = s.acceptDialog();
    // Set after the dialog has been accepted and through a reference, so it is the value the run
    // reads; the other settings stay as the dialog left them.
    p.effect = kEffectInvert;
    ASSERT_EQ(s.go(), kNoError);
    for (const auto& stop : s.stopsOf(art)) {
        // std::get throws if a stop no longer holds a CustomColor, so a conversion to process
        // fails the test as surely as a changed name does.
        EXPECT_EQ(std::get<doc::CustomColor>(stop.color).name, "Spot orange");
    }
}

}  // namespace
}  // namespace nql::testing
