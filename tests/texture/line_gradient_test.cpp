// The line gradient builder through the real plug-in: stop positions for zoom and range,
// create/skip passes, the every-n-th overlay counters of the two gradients, fade and source copy.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

const doc::GradientStop kRed = rgbStop(0, 1, 0, 0);
const doc::GradientStop kBlue = rgbStop(100, 0, 0, 1);

std::vector<float> rampsOf(const doc::Gradient& gradient) {
    std::vector<float> ramps;
    for (const doc::GradientStop& stop : gradient.stops) ramps.push_back(stop.rampPoint);
    return ramps;
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                float tolerance = 1e-3f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "index " << i;
    }
}

// Gradient 2 as small as it gets, so the draws of a run are gradient 1's plus its end stops.
void keepGradient2Minimal(TextureParams& p) {
    p.lines2 = 1;
}

TEST(LinePositions, SpreadOverTheRangeWithZoomAndAlternateTheColours) {
    struct Case {
        const char* name;
        float zoom, minStop, maxStop;
        int32_t lines;
        std::vector<float> ramps;
    };
    const Case cases[] = {
        {"zoom 1, four positions", 100, 0, 100, 2, {0, 33.3333f, 66.6667f, 100}},
        {"zoom 1, six positions", 100, 0, 100, 3, {0, 20, 40, 60, 80, 100}},
        {"zoom 0.5, four positions", 50, 0, 100, 2, {0, 57.142857f, 85.714286f, 100}},
        {"zoom 0.5, six positions",
         50,
         0,
         100,
         3,
         {0, 51.6129f, 77.4194f, 90.3226f, 96.7742f, 100}},
        {"reversed range is ordered", 100, 80, 20, 2, {20, 40, 60, 80}},
        {"zoom 0 puts every line on the end", 0, 0, 100, 2, {0, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::rgb, {kRed, kBlue});
        TextureParams& p = rig.params();
        p.zoom1 = c.zoom;
        p.minStop1 = c.minStop;
        p.maxStop1 = c.maxStop;
        p.lines1 = c.lines;
        keepGradient2Minimal(p);
        std::vector<float> draws = lineDraws(3, c.lines - 1);
        append(draws, lineDraws(3, 0));
        rig.go(draws);

        const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
        expectNear(rampsOf(line1), c.ramps);
        for (size_t i = 0; i < line1.stops.size(); ++i) {
            const doc::Color& expected = i % 2 == 0 ? kRed.color : kBlue.color;
            EXPECT_EQ(line1.stops[i].color, expected) << "stop " << i;
            EXPECT_EQ(line1.stops[i].midPoint, 50);
        }
    }
}

TEST(LinePositions, NoCreateChanceLeavesTheTwoEndStopsUntouched) {
    TextureSession rig(doc::ColorModel::rgb, {rgbStop(0, 0.4f, 0.5f, 0.6f), kBlue});
    TextureParams& p = rig.params();
    p.randomCreate1 = 0;
    p.stopJitter1 = 100;  // would move every channel if the stops were jittered
    p.fadeCenter1 = 0;    // would clear stop 0 if it were faded
    p.lines1 = 3;
    keepGradient2Minimal(p);
    // Stop 0, stop 1 and two passes, each one draw that the chance refuses.
    std::vector<float> draws = {0.5f, 0.5f, 0.5f, 0.5f};
    append(draws, lineDraws(3, 0));
    rig.go(draws);

    const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
    ASSERT_EQ(line1.stops.size(), 2u);
    EXPECT_EQ(line1.stops[0].rampPoint, 0);
    EXPECT_EQ(line1.stops[0].color, (doc::Color{doc::RgbColor{0.4f, 0.5f, 0.6f}}));
    EXPECT_EQ(line1.stops[1].rampPoint, 100);
    EXPECT_EQ(line1.stops[1].color, kBlue.color);
}

// The chance lets a stop or pass through when the draw is at most the chance: a draw equal to
// it is let through, at an end stop as at a pass.
TEST(LinePositions, ADrawEqualToTheChanceIsLetThrough) {
    TextureSession rig(doc::ColorModel::gray, {grayStop(0, 0.2f), grayStop(100, 0.8f)});
    TextureParams& p = rig.params();
    p.randomCreate1 = 50;
    p.stopJitter1 = 20;
    p.lines1 = 2;
    keepGradient2Minimal(p);
    // Each end stop: the chance, a sign to add, a half of 0.2. Then the one pass and its two
    // stops' jitter (none).
    std::vector<float> draws = {0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f, 0.25f, 0, 0.25f, 0};
    append(draws, lineDraws(1, 0));
    rig.go(draws);

    const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
    ASSERT_EQ(line1.stops.size(), 4u) << "the pass was dropped";
    EXPECT_NEAR(std::get<doc::GrayColor>(line1.stops[0].color).gray, 0.3f, 1e-6f);
    EXPECT_NEAR(std::get<doc::GrayColor>(line1.stops[3].color).gray, 0.9f, 1e-6f);
}

// Positions P0..P11 of twelve stops at zoom 1: which passes (1..5) made their pair.
std::vector<float> rampsOfPasses(const std::set<int>& madePasses) {
    const float step = 100.0f / 11.0f;
    std::vector<float> ramps = {0};
    for (int pass = 1; pass <= 5; ++pass) {
        if (!madePasses.count(pass)) continue;
        ramps.push_back(step * static_cast<float>(2 * pass - 1));
        ramps.push_back(step * static_cast<float>(2 * pass));
    }
    ramps.push_back(100);
    return ramps;
}

TEST(CreateAndSkip, RunsOfPairsAlternateWithSkippedPasses) {
    struct Case {
        const char* name;
        int32_t create, skip;
        float randomCreate;
        std::vector<float> passDraws;  // one per pass that is not skipped
        std::set<int> made;
    };
    const Case cases[] = {
        {"create 2, skip 1", 2, 1, 100, {0.5f, 0.5f, 0.5f, 0.5f}, {1, 2, 4, 5}},
        {"create 1, skip 2", 1, 2, 100, {0.5f, 0.5f}, {1, 4}},
        {"no skip", 1, 0, 100, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {1, 2, 3, 4, 5}},
        // A pass the chance drops still uses up its place in the run.
        {"dropped pass counts in the run", 2, 1, 50, {0.9f, 0.1f, 0.1f, 0.7f}, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::gray, {grayStop(0, 0.2f), grayStop(100, 0.8f)});
        TextureParams& p = rig.params();
        p.create1 = c.create;
        p.skip1 = c.skip;
        p.randomCreate1 = c.randomCreate;
        keepGradient2Minimal(p);
        std::vector<float> draws = {0.1f, 0.25f, 0, 0.1f, 0.25f, 0};  // the end stops, jittered
        for (float pass : c.passDraws) {
            draws.push_back(pass);
            if (pass <= c.randomCreate * 0.01f) append(draws, {0.25f, 0, 0.25f, 0});
        }
        append(draws, lineDraws(1, 0));
        rig.go(draws);
        expectNear(rampsOf(rig.gradientOf(rig.gradient1Field())), rampsOfPasses(c.made));
    }
}

TEST(EveryNthOverlay, GradientOneCountsMadePassesAndGradientTwoEveryPass) {
    struct Case {
        const char* name;
        int32_t skip;
        int passes;                   // passes that make a pair
        std::vector<bool> overlaid1;  // end-colour stop of each made pass, gradient 1
        std::vector<bool> overlaid2;
    };
    const Case cases[] = {
        {"no skip: 1st, 3rd and 5th pass",
         0,
         5,
         {true, false, true, false, true},
         {true, false, true, false, true}},
        // Passes 1, 3 and 5 make pairs; gradient 2 also counts the skipped passes 2 and 4.
        {"skip 1", 1, 3, {true, false, true}, {true, true, true}},
    };
    const doc::Color overlay = doc::RgbColor{0.5f, 0.5f, 0.5f};  // " Gray"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::rgb, {kRed, kBlue});
        TextureParams& p = rig.params();
        p.skip1 = p.skip2 = c.skip;
        p.overlay1 = p.overlay2 = 3;
        p.overlay1ParamA = p.overlay2ParamA = 2;
        std::vector<float> draws = lineDraws(3, c.passes);
        append(draws, lineDraws(3, c.passes));
        rig.go(draws);

        const auto check = [&](const doc::Gradient& gradient, const std::vector<bool>& overlaid) {
            ASSERT_EQ(gradient.stops.size(), 2u + 2u * overlaid.size());
            for (size_t pass = 0; pass < overlaid.size(); ++pass) {
                const doc::GradientStop& endStop = gradient.stops[1 + 2 * pass];
                EXPECT_EQ(endStop.color, overlaid[pass] ? overlay : kBlue.color) << "pass " << pass;
                // Start-colour stops have period 0: never overlaid.
                EXPECT_EQ(gradient.stops[2 + 2 * pass].color, kRed.color) << "pass " << pass;
            }
        };
        check(rig.gradientOf(rig.gradient1Field()), c.overlaid1);
        ASSERT_EQ(rig.gradient2Fields().size(), 1u);
        check(rig.gradientOf(*rig.gradient2Fields()[0]), c.overlaid2);
    }
}

// " Link 2 to 1 Increment" adds gradient 1's period to gradient 2's before each repeat and takes
// gradient 1's overlay: periods 1 + 1 = 2, then 3.
TEST(EveryNthOverlay, TheIncrementLinkAddsThePeriodRepeatByRepeat) {
    TextureSession rig(doc::ColorModel::rgb, {kRed, kBlue});
    TextureParams& p = rig.params();
    p.link = 3;
    p.overlay1 = 3;  // " Gray"
    p.overlay2 = 0;
    p.overlay1ParamA = p.overlay2ParamA = 1;
    p.fillRepeats = 2;
    std::vector<float> draws = lineDraws(3, 5);
    for (int gradient = 0; gradient < 2; ++gradient) append(draws, lineDraws(3, 5));
    rig.go(draws);

    const doc::Color overlay = doc::RgbColor{0.5f, 0.5f, 0.5f};
    const std::vector<std::vector<bool>> overlaid = {{true, false, true, false, true},
                                                     {true, false, false, true, false}};
    const auto fills = rig.gradient2Fields();
    ASSERT_EQ(fills.size(), 2u);
    for (size_t repeat = 0; repeat < 2; ++repeat) {
        const doc::Gradient& gradient = rig.gradientOf(*fills[repeat]);
        ASSERT_EQ(gradient.stops.size(), 12u);
        for (size_t pass = 0; pass < 5; ++pass) {
            EXPECT_EQ(gradient.stops[1 + 2 * pass].color,
                      overlaid[repeat][pass] ? overlay : kBlue.color)
                << "repeat " << repeat << " pass " << pass;
        }
    }
}

TEST(Fade, ClearsTheStopAtTheCentreInEveryColourKind) {
    struct Case {
        const char* name;
        doc::ColorModel model;
        doc::GradientStop first, last;
        int channels;
    };
    const Case cases[] = {
        {"gray: white", doc::ColorModel::gray, grayStop(0, 0.6f), grayStop(100, 0.4f), 1},
        {"three-colour: black", doc::ColorModel::rgb, rgbStop(0, 1, 0.5f, 0.2f),
         rgbStop(100, 0.2f, 0.4f, 0.8f), 3},
        {"four-colour: white", doc::ColorModel::cmyk, cmykStop(0, 0.2f, 0.4f, 0.6f, 0.8f),
         cmykStop(100, 0.8f, 0.6f, 0.4f, 0.2f), 4},
        {"custom colour: no tint", doc::ColorModel::rgb, customStop(0, "Spot", 0.8f),
         customStop(100, "Spot", 0.4f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(c.model, {c.first, c.last});
        TextureParams& p = rig.params();
        p.fadeCenter1 = 50;
        p.maxStop1 = 75;  // positions 0, 25, 50, 75
        p.lines1 = 2;
        keepGradient2Minimal(p);
        std::vector<float> draws = lineDraws(c.channels, 1);
        append(draws, lineDraws(c.channels, 0));
        rig.go(draws);

        const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
        ASSERT_EQ(line1.stops.size(), 4u);
        const std::vector<float> start = channelsOf(c.first.color);
        const std::vector<float> end = channelsOf(c.last.color);
        // Full colour at 0, half at 25 and 75 (a quarter of the way from either side), none at 50.
        const std::vector<std::pair<const std::vector<float>*, float>> expected = {
            {&start, 1.0f}, {&end, 0.5f}, {&start, 0.0f}, {&end, 0.5f}};
        for (size_t i = 0; i < 4; ++i) {
            const std::vector<float> actual = channelsOf(line1.stops[i].color);
            ASSERT_EQ(actual.size(), expected[i].first->size());
            for (size_t ch = 0; ch < actual.size(); ++ch) {
                EXPECT_NEAR(actual[ch], (*expected[i].first)[ch] * expected[i].second, 1e-6f)
                    << "stop " << i << " channel " << ch;
            }
        }
    }
}

TEST(Jitter, MovesEachChannelBySignAndAmountAndKeepsItInRange) {
    TextureSession rig(doc::ColorModel::rgb, {rgbStop(0, 0.5f, 0.95f, 0.05f), kBlue});
    TextureParams& p = rig.params();
    p.stopJitter1 = 20;  // 0.2
    p.lines1 = 1;
    keepGradient2Minimal(p);
    // Stop 0: red up by 0.2 x 0.5, green up past 1, blue down past 0 (sign draws above 0.5).
    std::vector<float> draws = {0.5f, 0.5f, 0.5f, 0.1f, 1.0f, 0.9f, 0.5f};
    // Stop 1 (blue): red up to just above 0, blue down to just below 1, both kept.
    append(draws, {0.5f, 0.25f, 0.025f, 0.25f, 0, 0.9f, 0.025f});
    append(draws, lineDraws(3, 0));
    rig.go(draws);

    const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
    const std::vector<float> first = channelsOf(line1.stops[0].color);
    EXPECT_NEAR(first[0], 0.6f, 1e-6f);
    EXPECT_EQ(first[1], 1.0f);
    EXPECT_EQ(first[2], 0.0f);
    const std::vector<float> last = channelsOf(line1.stops[1].color);
    EXPECT_NEAR(last[0], 0.005f, 1e-6f);
    EXPECT_EQ(last[1], 0.0f);
    EXPECT_NEAR(last[2], 0.995f, 1e-6f);
}

TEST(SourceCopy, CopiesEveryStopJitteringTheInnerOnes) {
    std::vector<doc::GradientStop> five = {
        rgbStop(0, 0.1f, 0.1f, 0.1f, 40), rgbStop(10, 0.2f, 0.3f, 0.4f, 60),
        rgbStop(35, 0.5f, 0.5f, 0.5f), rgbStop(70, 0.98f, 0.6f, 0.7f, 20),
        rgbStop(100, 0.9f, 0.9f, 0.9f, 80)};
    TextureSession rig(doc::ColorModel::rgb, five);
    TextureParams& p = rig.params();
    p.useOriginal1 = 1;
    p.midpoint1 = 30;
    p.stopJitter1 = 10;  // 0.1
    keepGradient2Minimal(p);
    // Three inner stops, three channels each: sign up, half the amount.
    std::vector<float> draws;
    for (int i = 0; i < 9; ++i) append(draws, {0.25f, 0.5f});
    append(draws, lineDraws(3, 0));
    rig.go(draws);

    const doc::Gradient& copy = rig.gradientOf(rig.gradient1Field());
    ASSERT_EQ(copy.stops.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.stops[i].rampPoint, five[i].rampPoint);
        EXPECT_EQ(copy.stops[i].midPoint, 30);
        const std::vector<float> source = channelsOf(five[i].color);
        const std::vector<float> actual = channelsOf(copy.stops[i].color);
        const bool inner = i > 0 && i < 4;
        for (size_t ch = 0; ch < 3; ++ch) {
            const float expected = inner ? std::min(1.0f, source[ch] + 0.05f) : source[ch];
            EXPECT_NEAR(actual[ch], expected, 1e-6f) << "channel " << ch;
        }
    }
}

TEST(SourceCopy, UndoesTheStopOperationForTheRestOfTheRun) {
    TextureSession rig(doc::ColorModel::rgb, {kRed, rgbStop(50, 0, 1, 0), kBlue});
    TextureParams& p = rig.params();
    p.useOriginal1 = 1;
    p.stopsMode = 4;  // " B&W stops": gradient 2 would run from white to black
    keepGradient2Minimal(p);
    std::vector<float> draws = {0.25f, 0, 0.25f, 0, 0.25f, 0};  // the one inner stop
    append(draws, lineDraws(3, 0));
    rig.go(draws);

    ASSERT_EQ(rig.gradient2Fields().size(), 1u);
    const doc::Gradient& line2 = rig.gradientOf(*rig.gradient2Fields()[0]);
    ASSERT_EQ(line2.stops.size(), 2u);
    EXPECT_EQ(line2.stops[0].color, kRed.color);
    EXPECT_EQ(line2.stops[1].color, kBlue.color);
}

TEST(GradientType, FollowsThePopupAndDrawsForRandom) {
    struct Case {
        int32_t entry;
        std::vector<float> typeDraw;
        doc::GradientType type;
    };
    // A new gradient is linear, so " As Is" and unknown entries leave it linear.
    const Case cases[] = {
        {0, {}, doc::GradientType::linear},     {1, {}, doc::GradientType::linear},
        {2, {}, doc::GradientType::radial},     {3, {0.6f}, doc::GradientType::linear},
        {3, {0.5f}, doc::GradientType::radial}, {9, {}, doc::GradientType::linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TextureSession rig(doc::ColorModel::gray, {grayStop(0, 0), grayStop(100, 1)});
        TextureParams& p = rig.params();
        p.lines1 = 1;
        p.gradientType1 = c.entry;
        p.gradientType2 = 2;
        keepGradient2Minimal(p);
        std::vector<float> draws = lineDraws(1, 0);
        append(draws, c.typeDraw);
        append(draws, lineDraws(1, 0));
        rig.go(draws);
        EXPECT_EQ(rig.gradientOf(rig.gradient1Field()).type, c.type);
        EXPECT_EQ(rig.gradientOf(*rig.gradient2Fields()[0]).type, doc::GradientType::radial);
    }
}

}  // namespace
}  // namespace nql::testing
