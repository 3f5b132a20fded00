// The overlay colours and the stop operations, per colour kind, seen in the stops of the line
// gradients they colour.
#include <gtest/gtest.h>

#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

// The two end stops a case runs on. The model goes to the session, while each stop carries its own
// colour kind, and the two need not match: kCustom pairs an rgb model with spot colour stops.
struct Source {
    doc::ColorModel model;
    doc::GradientStop first, last;
    // The counts follow the kind of each stop, not the model: 3 for rgb, 4 for cmyk, 1 for gray or
    // a spot colour. They are kept per end because a gradient can start gray and end in rgb, and a
    // wrong count would shift the draws that come after it.
    int firstChannels, lastChannels;  // for the jitter draws
};

// Red to blue shares no channel between the ends, so an expected colour tells which stop and which
// channel its value came from.
const Source kRgb{doc::ColorModel::rgb, rgbStop(0, 1, 0, 0), rgbStop(100, 0, 0, 1), 3, 3};
const Source kGray{doc::ColorModel::gray, grayStop(0, 0.2f), grayStop(100, 0.8f), 1, 1};
// Eight different values, so that a mixed-up channel or stop changes the result.
const Source kCmyk{doc::ColorModel::cmyk, cmykStop(0, 0.1f, 0.2f, 0.3f, 0.4f),
                   cmykStop(100, 0.5f, 0.6f, 0.7f, 0.8f), 4, 4};
const Source kCustom{doc::ColorModel::rgb, customStop(0, "Spot", 0.3f),
                     customStop(100, "Spot", 0.9f), 1, 1};

// The sizes are asserted first because the loop indexes both lists by the expected size. The
// assert leaves only this helper: the calling test goes on with its next check.
void expectChannels(const doc::Color& color, const std::vector<float>& expected) {
    const std::vector<float> actual = channelsOf(color);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "channel " << i;
    }
}

// One overlay entry applied to one source. The number of values in endStop also states the colour
// kind expected of the painted stop.
struct OverlayCase {
    const char* name;
    const Source* source;
    int32_t entry;
    // What the choice of the overlay colour uses up before any gradient is built. Black needs its
    // draws listed although they don't show in the result: without them the line gradients would
    // start three draws too early in rgb and cmyk, and one in gray.
    std::vector<float> choiceDraws;
    std::vector<float> endStop;  // the overlaid end-colour stop
};

TEST(OverlayColours, PaintTheChosenColourInTheKindOfTheFirstStop) {
    const doc::GradientStop grayFirst = grayStop(0, 0.2f);
    const doc::GradientStop rgbLast = rgbStop(100, 0.7f, 0.4f, 0.1f);
    // The first stop has one channel to jitter and the last has three, hence the separate counts 1
    // and 3.
    const Source mixed{doc::ColorModel::rgb, grayFirst, rgbLast, 1, 3};
    const OverlayCase cases[] = {
        {"rgb no overlay", &kRgb, 0, {}, {0, 0, 1}},
        {"rgb black", &kRgb, 1, {0.3f, 0.6f, 0.9f}, {0, 0, 0}},
        {"rgb white", &kRgb, 2, {}, {1, 1, 1}},
        {"rgb gray", &kRgb, 3, {}, {0.5f, 0.5f, 0.5f}},
        {"rgb channel4", &kRgb, 7, {}, {0, 1, 1}},
        {"rgb channel6", &kRgb, 9, {}, {1, 1, 0}},
        {"rgb channel1 random", &kRgb, 10, {0.4f}, {0.4f, 0, 0}},
        {"rgb channel3 random", &kRgb, 12, {0.4f}, {0, 0, 0.4f}},
        {"rgb stop1 random", &kRgb, 13, {0.5f, 0.6f, 0.7f}, {0.5f, 0, 0}},
        {"rgb stop2 random", &kRgb, 14, {0.5f, 0.6f, 0.7f}, {0, 0, 0.7f}},
        {"rgb average", &kRgb, 17, {}, {0.5f, 0, 0.5f}},
        {"rgb stop2 half", &kRgb, 19, {}, {0, 0, 0.5f}},
        {"rgb negative stop1", &kRgb, 20, {}, {0, 1, 1}},
        {"rgb negative stop2", &kRgb, 21, {}, {1, 1, 0}},
        // An entry no popup offers leaves the overlay colour at its start, which is painted.
        {"rgb unknown entry", &kRgb, 22, {}, {0, 0, 0}},
        {"gray black", &kGray, 1, {0.3f}, {1}},
        {"gray white", &kGray, 2, {}, {0}},
        {"gray channel1", &kGray, 4, {}, {1}},
        {"gray channel2", &kGray, 5, {}, {0}},
        {"gray channel2 random draws nothing", &kGray, 11, {}, {0}},
        {"gray average", &kGray, 17, {}, {0.5f}},
        {"gray negative stop1", &kGray, 20, {}, {0.8f}},
        // Four-colour overlays set cyan, magenta and yellow and clear black.
        {"cmyk black", &kCmyk, 1, {0.1f, 0.2f, 0.3f}, {1, 1, 1, 0}},
        {"cmyk white", &kCmyk, 2, {}, {0, 0, 0, 0}},
        {"cmyk stop2", &kCmyk, 16, {}, {0.5f, 0.6f, 0.7f, 0}},
        {"cmyk negative stop1", &kCmyk, 20, {}, {0.9f, 0.8f, 0.7f, 0}},
        {"custom channel1", &kCustom, 4, {}, {1}},
        {"custom channel2", &kCustom, 5, {}, {0}},
        {"custom stop1 random", &kCustom, 13, {0.5f}, {0.15f}},
        {"custom average", &kCustom, 17, {}, {0.6f}},
        {"custom negative stop2", &kCustom, 21, {}, {0.1f}},
        // A gray first stop decides: only value 1 is written, from the last stop's value 1.
        {"gray first, rgb last, stop2", &mixed, 16, {}, {0.7f, 0, 0}},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(c.source->model, {c.source->first, c.source->last});
        TextureParams& p = rig.params();
        // Two lines make four stops: the start, one end-colour and one start-colour stop from the
        // pass, and the end.
        p.lines1 = 2;  // one pass, its end-colour stop overlaid
        p.overlay1 = c.entry;
        // Period 1 overlays the end-colour stop of the pass. The period of the start-colour stops
        // stays 0.
        p.overlay1ParamA = 1;
        p.lines2 = 1;
        // The order is that of the run: the overlay choice first, then the draws of gradient 1
        // with its one pass, then those of gradient 2, which has no pass.
        std::vector<float> draws = c.choiceDraws;
        append(draws, mixedLineDraws(c.source->firstChannels, c.source->lastChannels, 1));
        append(draws, mixedLineDraws(c.source->firstChannels, c.source->lastChannels, 0));
        rig.go(draws);

        const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
        // Stops 1 and 2 are read below, so a gradient of another size must end the case here.
        ASSERT_EQ(line1.stops.size(), 4u);
        expectChannels(line1.stops[1].color, c.endStop);
        EXPECT_EQ(line1.stops[2].color, c.source->first.color);  // period 0: not overlaid
    }
}

// The two gradients use different entries, channels and stop positions, so a choice applied to the
// wrong gradient can't go unnoticed.
TEST(OverlayColours, GradientTwoTakesItsOwnChoiceFromTheSameStops) {
    TextureSession rig(doc::ColorModel::rgb, {kRgb.first, kRgb.last});
    TextureParams& p = rig.params();
    p.lines1 = 2;
    p.overlay1 = 10;  // " Channel1[R]", drawn first
    p.overlay1ParamA = 1;
    p.lines2 = 2;
    p.overlay2 = 12;       // " Channel3[R]", drawn second
    p.overlay2ParamB = 1;  // start-colour stops of gradient 2
    // Both choices are drawn before either gradient is built, so these two values stand ahead of
    // all line draws. Swapped, they would give gradient 1 a red of 0.7.
    std::vector<float> draws = {0.3f, 0.7f};
    append(draws, lineDraws(3, 1));
    append(draws, lineDraws(3, 1));
    rig.go(draws);

    expectChannels(rig.gradientOf(rig.gradient1Field()).stops[1].color, {0.3f, 0, 0});
    const doc::Gradient& line2 = rig.gradientOf(*rig.gradient2Fields()[0]);
    // Gradient 2 has only its start-colour period set, so its end-colour stop keeps the source's
    // blue.
    expectChannels(line2.stops[1].color, {0, 0, 1});
    expectChannels(line2.stops[2].color, {0, 0, 0.7f});
}

// One stop operation with the four working stops it must leave behind, a first and a last stop for
// each gradient.
struct StopOperationCase {
    const char* name;
    const Source* source;
    int32_t mode;
    std::vector<float> draws;
    // firstStop1, lastStop1, firstStop2, lastStop2
    std::vector<float> first1, last1, first2, last2;
};

// The colour kind changes what a mode does: average gives rgb a third in each channel of red or
// blue, turns cmyk 0.1, 0.2, 0.3, 0.4 into four times 0.25, draws a new value for gray, and leaves
// a spot colour alone.
TEST(StopOperations, ChangeTheFourWorkingStopsByTheirOwnKind) {
    // The order of the draws depends on the mode. Full randomising serves last1, first1, first2,
    // last2, with three draws each in rgb and cmyk. The single-channel modes and the gray average
    // serve last1, last2, first1, first2, with one draw each, so .1, .2, .3, .4 puts .3 in first1.
    const StopOperationCase cases[] = {
        {"rgb none", &kRgb, 0, {}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},
        {"rgb randomised: last1, first1, first2, last2",
         &kRgb,
         1,
         {.11f, .12f, .13f, .21f, .22f, .23f, .31f, .32f, .33f, .41f, .42f, .43f},
         {.21f, .22f, .23f},
         {.11f, .12f, .13f},
         {.31f, .32f, .33f},
         {.41f, .42f, .43f}},
        {"rgb negative", &kRgb, 2, {}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 0}},
        {"rgb average",
         &kRgb,
         3,
         {},
         {.33333334f, .33333334f, .33333334f},
         {.33333334f, .33333334f, .33333334f},
         {.33333334f, .33333334f, .33333334f},
         {.33333334f, .33333334f, .33333334f}},
        {"rgb black and white", &kRgb, 4, {}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
        {"rgb randomised 1",
         &kRgb,
         5,
         {.1f, .2f, .3f, .4f, .5f, .6f},
         {.4f, .5f, .6f},
         {.1f, .2f, .3f},
         {1, 0, 0},
         {0, 0, 1}},
        {"rgb randomised 2",
         &kRgb,
         6,
         {.1f, .2f, .3f, .4f, .5f, .6f},
         {1, 0, 0},
         {0, 0, 1},
         {.1f, .2f, .3f},
         {.4f, .5f, .6f}},
        {"rgb channel 1: last1, last2, first1, first2",
         &kRgb,
         7,
         {.1f, .2f, .3f, .4f},
         {.3f, 0, 0},
         {.1f, 0, 1},
         {.4f, 0, 0},
         {.2f, 0, 1}},
        {"rgb channel 3",
         &kRgb,
         9,
         {.1f, .2f, .3f, .4f},
         {1, 0, .3f},
         {0, 0, .1f},
         {1, 0, .4f},
         {0, 0, .2f}},
        {"rgb unknown", &kRgb, 10, {}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},
        {"gray negative", &kGray, 2, {}, {.2f}, {.8f}, {.8f}, {.2f}},
        {"gray average draws each", &kGray, 3, {.1f, .2f, .3f, .4f}, {.3f}, {.1f}, {.4f}, {.2f}},
        {"gray black and white", &kGray, 4, {}, {1}, {0}, {0}, {1}},
        {"gray channel 1", &kGray, 7, {.1f, .2f, .3f, .4f}, {.3f}, {.1f}, {.4f}, {.2f}},
        {"gray channel 2 changes nothing", &kGray, 8, {}, {.2f}, {.8f}, {.2f}, {.8f}},
        {"cmyk randomised keeps black",
         &kCmyk,
         1,
         {.11f, .12f, .13f, .21f, .22f, .23f, .31f, .32f, .33f, .41f, .42f, .43f},
         {.21f, .22f, .23f, .4f},
         {.11f, .12f, .13f, .8f},
         {.31f, .32f, .33f, .4f},
         {.41f, .42f, .43f, .8f}},
        {"cmyk negative keeps black",
         &kCmyk,
         2,
         {},
         {.1f, .2f, .3f, .4f},
         {.5f, .6f, .7f, .8f},
         {.9f, .8f, .7f, .4f},
         {.5f, .4f, .3f, .8f}},
        {"cmyk average",
         &kCmyk,
         3,
         {},
         {.25f, .25f, .25f, .25f},
         {.65f, .65f, .65f, .65f},
         {.25f, .25f, .25f, .25f},
         {.65f, .65f, .65f, .65f}},
        {"cmyk black and white",
         &kCmyk,
         4,
         {},
         {1, 1, 1, 1},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {1, 1, 1, 1}},
        {"cmyk channel 2",
         &kCmyk,
         8,
         {.1f, .2f, .3f, .4f},
         {.1f, .3f, .3f, .4f},
         {.5f, .1f, .7f, .8f},
         {.1f, .4f, .3f, .4f},
         {.5f, .2f, .7f, .8f}},
        {"custom randomised", &kCustom, 1, {.1f, .2f, .3f, .4f}, {.2f}, {.1f}, {.3f}, {.4f}},
        {"custom negative", &kCustom, 2, {}, {.3f}, {.9f}, {.7f}, {.1f}},
        {"custom average changes nothing", &kCustom, 3, {}, {.3f}, {.9f}, {.3f}, {.9f}},
        {"custom black and white", &kCustom, 4, {}, {1}, {0}, {0}, {1}},
        {"custom channel 1 changes nothing", &kCustom, 7, {}, {.3f}, {.9f}, {.3f}, {.9f}},
    };
    for (const StopOperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(c.source->model, {c.source->first, c.source->last});
        TextureParams& p = rig.params();
        p.stopsMode = c.mode;
        // One line leaves just the two end stops, so each stop of the result shows one working
        // stop.
        p.lines1 = p.lines2 = 1;
        p.randomCreate1 = p.randomCreate2 = 0;  // the end stops keep the working colours
        std::vector<float> draws = c.draws;
        // One refused chance draw for each of the four end stops. A refused stop draws nothing per
        // channel, so the same four values serve all colour kinds.
        append(draws, {0.5f, 0.5f, 0.5f, 0.5f});
        rig.go(draws);

        const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
        const doc::Gradient& line2 = rig.gradientOf(*rig.gradient2Fields()[0]);
        expectChannels(line1.stops[0].color, c.first1);
        expectChannels(line1.stops[1].color, c.last1);
        expectChannels(line2.stops[0].color, c.first2);
        expectChannels(line2.stops[1].color, c.last2);
    }
}

// Fixes the order of two steps: the overlay colour is taken before the stop operation changes the
// stops.
TEST(StopOperations, OverlayColoursComeFromTheStopsAsRead) {
    TextureSession rig(doc::ColorModel::rgb, {kRgb.first, kRgb.last});
    TextureParams& p = rig.params();
    p.overlay1 = 15;  // " Stop1": the source's red, not the black the stop operation paints
    p.overlay1ParamA = 1;
    // Black and white turns gradient 1's ends into black and white, so an overlay taken too late
    // would be black.
    p.stopsMode = 4;
    p.lines1 = 2;
    p.lines2 = 1;
    // Neither this overlay entry nor this stop operation draws anything, so the line draws come
    // first.
    std::vector<float> draws = lineDraws(3, 1);
    append(draws, lineDraws(3, 0));
    rig.go(draws);
    const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
    // Black here proves that the stop operation ran; without this check, red below could also mean
    // that it was skipped.
    expectChannels(line1.stops[0].color, {0, 0, 0});
    expectChannels(line1.stops[1].color, {1, 0, 0});
}

}  // namespace
}  // namespace nql::testing
