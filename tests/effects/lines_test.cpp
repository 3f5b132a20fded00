// Lines: bands of the last and first colours between the two positions, even or each gap a
// fraction of the one before, with skip/create runs, the apply chance, jitter and fade.
#include <gtest/gtest.h>

#include "tests/effects/stop_cases.h"

namespace nql::testing {
namespace {

const doc::Color kFirst = rgb(0.1f, 0.2f, 0.3f);
const doc::Color kLast = rgb(0.7f, 0.8f, 0.9f);

// The source midpoints are 30 while band() expects 50, so a stop that merely kept its old midpoint
// would not match.
std::vector<doc::GradientStop> source() {
    return {{0, 30, kFirst}, {100, 30, kLast}};
}

doc::GradientStop band(float position, const doc::Color& color) {
    return {position, 50, color};
}

// Models the fade to black by multiplying each channel: kLast at 1/3 is (0.233, 0.267, 0.3). The
// colour must hold an RgbColor, since std::get throws for another kind.
doc::Color scaled(const doc::Color& color, float factor) {
    const auto& c = std::get<doc::RgbColor>(color);
    return rgb(c.red * factor, c.green * factor, c.blue * factor);
}

// Models a jitter offset that is equal on the three channels, with no limit to 0..1, so callers
// must stay inside that range themselves.
doc::Color plus(const doc::Color& color, float amount) {
    const auto& c = std::get<doc::RgbColor>(color);
    return rgb(c.red + amount, c.green + amount, c.blue + amount);
}

// A written band: its apply draw, then the jitter draws of its last and its first stop, made
// even without jitter (a sign and an amount per channel).
constexpr size_t kBandDraws = 1 + 6 + 6;

auto lines(std::function<void(EffectsParams&)> more) {
    return effect(kEffectLines, more);
}

class Lines : public ::testing::TestWithParam<StopEffectCase> {};

TEST_P(Lines, WriteTheExpectedBands) {
    runStopCase(GetParam());
}

// A sign draw of 0.2 means plus, and an amount draw of 0.5 takes half of the jitter: 0.5 * 0.10 =
// 0.05.
const std::vector<float> kUp = {0.2f, 0.5f, 0.2f, 0.5f, 0.2f, 0.5f};  // +0.05 on each channel

// A lineCount of n gives 2n stops and 2n - 1 gaps: two lines over 0 to 100 sit a third apart. The
// two end stops are written apart from the bands and draw nothing here, so with two lines only the
// one band between them uses up draws.
INSTANTIATE_TEST_SUITE_P(
    Spacing, Lines,
    ::testing::Values(
        StopEffectCase{
            "EvenBands",
            ColorModel::rgb,
            source(),
            lines([](EffectsParams& p) { p.lineCount = 2; }),
            repeated(kBandDraws),
            {band(0, kFirst), band(100.0f / 3, kLast), band(200.0f / 3, kFirst), band(100, kLast)}},
        StopEffectCase{"ReversedRange",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 2;
                           // The limits are given the wrong way round. The expected bands still
                           // climb from 20 to 80 in gaps of 60 / 3 = 20, with the first colour at
                           // the lower position.
                           p.minimumStop = 80;
                           p.maximumStop = 20;
                       }),
                       repeated(kBandDraws),
                       {band(20, kFirst), band(40, kLast), band(60, kFirst), band(80, kLast)}},
        StopEffectCase{"HalvingGaps",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 2;
                           // Each gap is half of the one before: g + g/2 + g/4 = 1.75g = 100, so g
                           // is about 57.1 and the inner stops fall at g and 1.5g.
                           p.lineZoom = 50;
                       }),
                       repeated(kBandDraws),
                       {band(0, kFirst), band(100 / 1.75f, kLast), band(150 / 1.75f, kFirst),
                        band(100, kLast)}},
        StopEffectCase{"SkipOneCreateOne",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 5;
                           // Five lines leave four bands between the ends, on a grid of 100 / 9. A
                           // skipped band still takes up its two places, so band 3 stands at 5/9
                           // and 6/9 and not right after band 1.
                           p.skipCount = 1;
                       }),
                       repeated(2 * kBandDraws),  // bands 2 and 4 draw nothing
                       {band(0, kFirst), band(100.0f / 9, kLast), band(200.0f / 9, kFirst),
                        band(500.0f / 9, kLast), band(600.0f / 9, kFirst), band(100, kLast)}},
        StopEffectCase{"ApplyChanceZeroLeavesTheEnds",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 3;
                           // Three lines have two inner bands. Each makes its apply draw and, once
                           // refused, no jitter draws, hence two draws in all. The ends are not
                           // subject to the chance.
                           p.randomApply = 0;
                       }),
                       repeated(2),
                       {band(0, kFirst), band(100, kLast)}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Colours, Lines,
    ::testing::Values(
        StopEffectCase{"FadeHalfwayKeepsTheEnds",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 2;
                           // Strength is the distance from the fade point over the room on that
                           // side: at 33.3 it is 16.7 / 50 = 1/3, and at 0 and 100 it is 1.
                           p.fade = 50;
                       }),
                       repeated(kBandDraws),
                       {band(0, kFirst), band(100.0f / 3, scaled(kLast, 1.0f / 3)),
                        band(200.0f / 3, scaled(kFirst, 1.0f / 3)), band(100, kLast)}},
        StopEffectCase{"FadeToNothingAtTheFadePoint",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 2;
                           // The range starts at 25, yet the fade is still measured over 0 to 100.
                           // The first band is therefore at 25 / 50 = 0.5 strength and not at full
                           // colour.
                           p.minimumStop = 25;
                           p.fade = 50;
                       }),
                       repeated(kBandDraws),
                       {band(25, scaled(kFirst, 0.5f)), band(50, rgb(0, 0, 0)),
                        band(75, scaled(kFirst, 0.5f)), band(100, kLast)}},
        // A fade point of 0 is a fade: black at the start, full colour at the end.
        StopEffectCase{"FadeFromTheStart",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 2;
                           // With no room before the fade point, strength is simply position /
                           // 100, so the inner bands get 1/3 and 2/3.
                           p.fade = 0;
                       }),
                       repeated(kBandDraws),
                       {band(0, rgb(0, 0, 0)), band(100.0f / 3, scaled(kLast, 1.0f / 3)),
                        band(200.0f / 3, scaled(kFirst, 2.0f / 3)), band(100, kLast)}},
        // The band templates change in place, so each band starts from the last one's colour.
        StopEffectCase{"JitterCarriesFromBandToBand",
                       ColorModel::rgb,
                       source(),
                       lines([](EffectsParams& p) {
                           p.lineCount = 3;
                           // With jitter on, the two ends draw six values each before the bands
                           // do. The ends do not feed the templates: the band at 20 is kLast +
                           // 0.05, and only the second band, at 60 and 80, reaches + 0.1.
                           p.jitter = 10;
                       }),
                       joined({kUp, kUp, {0.2f}, kUp, kUp, {0.2f}, kUp, kUp}),
                       {band(0, plus(kFirst, 0.05f)), band(20, plus(kLast, 0.05f)),
                        band(40, plus(kFirst, 0.05f)), band(60, plus(kLast, 0.1f)),
                        band(80, plus(kFirst, 0.1f)), band(100, plus(kLast, 0.05f))}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::testing
