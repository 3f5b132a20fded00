// Randomized: new stops of a colour family at random gaps, or the existing stops recoloured,
// each channel kept within the spread of the stop written before it.
#include <gtest/gtest.h>

#include "tests/effects/stop_cases.h"

namespace nql::testing {
namespace {

// Both stops are the same mid gray with midpoint 30, so expected colours that differ from it can
// only come from the draws, and the expected midpoint of 50 from the effect.
std::vector<doc::GradientStop> source() {
    return {rgbStop(0, 0.5f, 0.5f, 0.5f, 30), rgbStop(100, 0.5f, 0.5f, 0.5f, 30)};
}

doc::GradientStop at(float position, const doc::Color& color) {
    return {position, 50, color};
}

auto family(int32_t stopsToAdd, std::function<void(EffectsParams&)> more) {
    // Both arguments are captured by value because the setter runs long after this call has
    // returned. The extra setter is called without a test for emptiness, so a case must pass a
    // real one; an empty std::function throws when called.
    return effect(kEffectRandomized, [stopsToAdd, more](EffectsParams& p) {
        p.stopsToAdd = stopsToAdd;
        more(p);
    });
}

// Values for stopsToAdd. In the cases below the gray family writes gray stops from one colour draw
// each, while the RGB and red families take three.
constexpr int32_t kRgbFamily = 1;
constexpr int32_t kGrayFamily = 4;
constexpr int32_t kRedFamily = 5;

class Randomized : public ::testing::TestWithParam<StopEffectCase> {};

TEST_P(Randomized, WritesTheExpectedStops) {
    runStopCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Families, Randomized,
    ::testing::Values(
        // Ends at 0 and 100, then an apply draw and a gap draw before each new stop.
        StopEffectCase{"RedLimitedKeepsGreenAndBlueOff",
                       ColorModel::rgb,
                       source(),
                       family(kRedFamily,
                              [](EffectsParams& p) {
                                  // Green and blue are still drawn and then dropped, which is why
                                  // 0.9 stands in their places in the script. Leaving those draws
                                  // out would shift the ones that follow.
                                  p.limitColor = 1;
                                  // The limit counts the two ends, so four means two new stops.
                                  // Gap draws of 0.4 and 0.6 give 20 and 30, a full draw being
                                  // worth 50, and each gap adds to the position before it: 20,
                                  // then 50.
                                  p.maxStops = 4;
                              }),
                       {0.3f, 0.9f, 0.9f, 0.4f, 0.9f, 0.9f,  // the two ends
                        0.5f, 0.4f, 0.6f, 0.9f, 0.9f,        // a gap of 20
                        0.5f, 0.6f, 0.8f, 0.9f, 0.9f},       // a gap of 30
                       {at(0, rgb(0.3f, 0, 0)), at(20, rgb(0.6f, 0, 0)), at(50, rgb(0.8f, 0, 0)),
                        at(100, rgb(0.4f, 0, 0))}},
        StopEffectCase{"RedUnlimitedDrawsEveryChannel",
                       ColorModel::rgb,
                       source(),
                       family(kRedFamily, [](EffectsParams& p) { p.maxStops = 2; }),
                       {0.3f, 0.9f, 0.8f, 0.4f, 0.7f, 0.6f},
                       {at(0, rgb(0.3f, 0.9f, 0.8f)), at(100, rgb(0.4f, 0.7f, 0.6f))}},
        StopEffectCase{"TwoMaxStopsAreJustTheEnds",
                       ColorModel::rgb,
                       source(),
                       family(kRgbFamily, [](EffectsParams& p) { p.maxStops = 2; }),
                       repeated(6),
                       {at(0, rgb(0.5f, 0.5f, 0.5f)), at(100, rgb(0.5f, 0.5f, 0.5f))}},
        StopEffectCase{"RampGapOfHundredInsertsOneStopAtTheEnd",
                       ColorModel::rgb,
                       source(),
                       family(kGrayFamily, [](EffectsParams& p) { p.rampGap = 100; }),
                       {0.2f, 0.3f, 0.5f, 0.5f, 0.4f, 0.5f, 0.5f},
                       {at(0, gray(0.2f)), at(100, gray(0.4f)), at(100, gray(0.3f))}},
        StopEffectCase{"SpreadLimitCapsEveryChannel",
                       ColorModel::rgb,
                       source(),
                       family(kRgbFamily,
                              [](EffectsParams& p) {
                                  p.maxStops = 2;
                                  // A spread of 300 stands for 0.3. In a colour family it caps the
                                  // channel itself and not the step from the stop before: the last
                                  // stop's green draw of 0.8 becomes 0.3, although 0.2 + 0.3 would
                                  // allow 0.5.
                                  p.colorSpread = 300;
                              }),
                       {0.9f, 0.2f, 0.5f, 0.1f, 0.8f, 0.35f},
                       {at(0, rgb(0.3f, 0.2f, 0.3f)), at(100, rgb(0.1f, 0.3f, 0.3f))}},
        StopEffectCase{"ApplyChanceZeroLeavesTheEnds",
                       ColorModel::rgb,
                       source(),
                       family(kRgbFamily,
                              [](EffectsParams& p) {
                                  p.maxStops = 4;
                                  // Both new stops still make their apply and gap draws, but a
                                  // refused stop draws no colour: two pairs after the six draws of
                                  // the ends.
                                  p.randomApply = 0;
                              }),
                       joined({repeated(6), {0.5f, 0.1f, 0.5f, 0.1f}}),
                       {at(0, rgb(0.5f, 0.5f, 0.5f)), at(100, rgb(0.5f, 0.5f, 0.5f))}},
        StopEffectCase{
            "SkipOneCreateOne",
            ColorModel::rgb,
            source(),
            family(kGrayFamily,
                   [](EffectsParams& p) {
                       // Five stops leave three to add, and a full gap draw is now worth 40: 0.25
                       // gives 10 and 0.5 gives 20. The skipped stop makes no apply draw but still
                       // moves the position from 10 to 30, so the next one lands at 50.
                       p.maxStops = 5;
                       p.skipCount = 1;
                   }),
            {0.1f, 0.2f,         // the ends
             0.5f, 0.25f, 0.3f,  // created at 10
             0.5f,               // skipped: only its gap, 20
             0.5f, 0.5f, 0.4f},  // created at 50
            {at(0, gray(0.1f)), at(10, gray(0.3f)), at(50, gray(0.4f)), at(100, gray(0.2f))}}),
    [](const auto& info) { return std::string(info.param.name); });

// Draws follow the order of writing, while the expected lists follow position. In the chained case
// the first stop gets (0.3, 0.1, 0.2). The last draws (0.9, 0.9, 0) and is held to (0.6, 0.4, 0).
// The middle draws (0, 0.5, 0.5) and is held to the last stop, not to the first: (0.3, 0.5, 0.3).
// The process case sets no spread, and there the draws come through unchanged, four to a stop.
INSTANTIATE_TEST_SUITE_P(
    ExistingStops, Randomized,
    ::testing::Values(
        // First, last, then the middle: each within 0.3 of the stop written before it.
        StopEffectCase{
            "SpreadChainsFromStopToStop",
            ColorModel::rgb,
            {rgbStop(0, 0, 0, 0, 30), rgbStop(50, 0, 0, 0, 30), rgbStop(100, 0, 0, 0, 30)},
            effect(kEffectRandomized, [](EffectsParams& p) { p.colorSpread = 300; }),
            {0.9f, 0.1f, 0.2f, 0.9f, 0.9f, 0.0f, 0.0f, 0.5f, 0.5f},
            {at(0, rgb(0.3f, 0.1f, 0.2f)), at(50, rgb(0.3f, 0.5f, 0.3f)),
             at(100, rgb(0.6f, 0.4f, 0.0f))}},
        // A step just past the spread either way is brought back to it.
        StopEffectCase{
            "SpreadJustPastTheLimitIsCapped",
            ColorModel::rgb,
            {rgbStop(0, 0, 0, 0, 30), rgbStop(50, 0, 0, 0, 30), rgbStop(100, 0, 0, 0, 30)},
            effect(kEffectRandomized, [](EffectsParams& p) { p.colorSpread = 300; }),
            {0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.195f, 0.5f, 0.805f},
            {at(0, rgb(0.25f, 0.25f, 0.25f)), at(50, rgb(0.2f, 0.5f, 0.8f)),
             at(100, rgb(0.5f, 0.5f, 0.5f))}},
        StopEffectCase{
            "ProcessStopsKeepTheirKind",
            ColorModel::cmyk,
            {cmykStop(0, 0, 0, 0, 0, 30), cmykStop(100, 0, 0, 0, 0, 30)},
            effect(kEffectRandomized),
            {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f},
            {at(0, cmyk(0.1f, 0.2f, 0.3f, 0.4f)), at(100, cmyk(0.5f, 0.6f, 0.7f, 0.8f))}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::testing
