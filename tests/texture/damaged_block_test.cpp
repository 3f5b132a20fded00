// Values no dialog control produces, as a damaged or hand-made block can carry them: every run
// ends, nothing divides by zero, and what reaches the document is what the host accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

// Feeds a table of damaged parameter blocks through whole runs and checks how each one ends. A row
// starts from a small valid block in a fresh gray session, applies its damage, runs with its own
// list of draws and must reach one of three endings. The finished style, the remembered source
// gradient and the error count tell those endings apart, and a row may add a closer look at what
// was built. The draws are part of a row's expectation, since they follow the number of lines and
// gradients the run gets to.
const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

enum class Outcome {
    built,        // the shape shows the finished style
    // Also leaves lastGradient at 0, so the block does not claim a source it never built from.
    quietStop,    // the shape stays with its empty style; no gradient made
    hostRefused,  // the host refused a value; the run ended there
};

struct Case {
    const char* name;
    std::function<void(TextureParams&)> damage;
    // The random values handed to the run in order; an empty list goes with rows that stop before
    // a draw is needed.
    std::vector<float> draws;
    Outcome outcome;
    std::function<void(TextureSession&)> check = nullptr;
};

// Two draws for each gradient, so twoStop(2) is four values of 0.5. The round brackets matter:
// braces would make a list of the two numbers instead of a count and a value.
std::vector<float> twoStop(int gradients) {
    return std::vector<float>(2 * gradients, 0.5f);
}

std::vector<float> concat(std::vector<float> a, const std::vector<float>& b) {
    append(a, b);
    return a;
}

// Two-stop gradients whose end stops the chance leaves alone, unless a case changes that.
void smallRun(TextureParams& p) {
    // One line gives two stops, the smallest gradient that can be built; rows that need more raise
    // the count themselves.
    p.lines1 = p.lines2 = 1;
    p.randomCreate1 = p.randomCreate2 = 0;
}

TEST(DamagedBlock, EveryRunEndsAndTheDocumentOnlyGetsWhatItAccepts) {
    const Case cases[] = {
        {"no lines", [](TextureParams& p) { p.lines1 = 0; }, {}, Outcome::quietStop},
        {"negative lines", [](TextureParams& p) { p.lines2 = -3; }, {}, Outcome::quietStop},
        {"negative random lines make two stops",
         [](TextureParams& p) {
             // The 0.9 is drawn for the line count; the four values after it serve two gradients
             // of two stops, so the negative count has ended as the smallest gradient.
             p.lines1 = -5;
             p.randomLines1 = 1;
         },
         concat({0.9f}, twoStop(2)), Outcome::built},
        {"halving two stop positions leaves one",
         [](TextureParams& p) {
             // Link 4 halves the positions: one line has two, half of that is one, and a single
             // position cannot make a gradient.
             p.link = 4;
             p.randomLines1 = 1;
         },
         {0.1f},
         Outcome::quietStop},
        {"zoom not a number",
         [](TextureParams& p) {
             // NaN compares false with every bound, so an ordinary range check does not catch it.
             p.zoom1 = kNaN;
             p.lines1 = 2;  // with two positions the zoom is never used
         },
         {},
         Outcome::quietStop},
        {"stop range not a number",
         [](TextureParams& p) { p.minStop2 = kNaN; },
         {},
         Outcome::quietStop},
        {"infinite stop range",
         [](TextureParams& p) { p.maxStop1 = kInfinity; },
         {},
         Outcome::quietStop},
        {"huge line count is taken as 200",
         [](TextureParams& p) {
             // 200 lines take one start and 199 further steps of draws, and at two stops a line
             // come to the 400 stops checked below.
             p.lines1 = 1000000;
             p.randomCreate1 = 100;
         },
         concat(lineDraws(1, 199), twoStop(1)), Outcome::built,
         [](TextureSession& rig) {
             EXPECT_EQ(rig.gradientOf(rig.gradient1Field()).stops.size(), 400u);
         }},
        {"huge repeat count is taken as 40", [](TextureParams& p) { p.fillRepeats = 1 << 30; },
         twoStop(41), Outcome::built,
         [](TextureSession& rig) { EXPECT_EQ(rig.gradient2Fields().size(), 40u); }},
        {"fade centre 100 with a stop beyond it",
         [](TextureParams& p) {
             // With the centre at 100 no distance is left between it and the end of the ramp, so a
             // fade measured against that distance would divide by zero.
             p.fadeCenter1 = 100;
             p.maxStop1 = 120;
             p.randomCreate1 = 100;
         },
         concat(lineDraws(1, 0), twoStop(1)), Outcome::built,
         [](TextureSession& rig) {
             // The stop beyond the centre keeps its colour; the host keeps it at 100.
             const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
             EXPECT_EQ(line1.stops[1].rampPoint, 100);
             EXPECT_EQ(line1.stops[1].color, kSource[1].color);
         }},
        {"fade centre 0 with a stop before it",
         [](TextureParams& p) {
             // The mirror of the row above: here the distance from the start of the ramp to the
             // centre is zero, and the stop at -20 comes back from the host at 0.
             p.fadeCenter1 = 0;
             p.minStop1 = -20;
             p.randomCreate1 = 100;
         },
         concat(lineDraws(1, 0), twoStop(1)), Outcome::built,
         [](TextureSession& rig) {
             const doc::Gradient& line1 = rig.gradientOf(rig.gradient1Field());
             EXPECT_EQ(line1.stops[0].rampPoint, 0);
             EXPECT_EQ(line1.stops[0].color, kSource[0].color);
             // At 100 the fade from a centre at 0 is complete: full colour too.
             EXPECT_EQ(line1.stops[1].color, kSource[1].color);
         }},
        {"midpoint not a number",
         [](TextureParams& p) { p.midpoint1 = kNaN; },
         {0.5f},
         Outcome::hostRefused},
        {"no create count: runs never end in a skip",
         [](TextureParams& p) {
             p.lines1 = 4;
             p.create1 = 0;
             p.skip1 = 2;
             p.randomCreate1 = 100;
         },
         concat(lineDraws(1, 3), twoStop(1)), Outcome::built,
         [](TextureSession& rig) {
             // Four lines at two stops each: none was skipped although skip1 is 2.
             EXPECT_EQ(rig.gradientOf(rig.gradient1Field()).stops.size(), 8u);
         }},
        {"negative overlay period paints no overlay",
         [](TextureParams& p) {
             p.lines1 = 2;
             p.randomCreate1 = 100;
             p.overlay1 = 4;
             p.overlay1ParamA = -2;
         },
         concat(lineDraws(1, 1), twoStop(1)), Outcome::built,
         [](TextureSession& rig) {
             // The first line's end stop still has the source's end colour, 0.9, which an overlay
             // would have changed.
             EXPECT_EQ(rig.gradientOf(rig.gradient1Field()).stops[1].color, kSource[1].color);
         }},
        {"negative blend mode is drawn", [](TextureParams& p) { p.blendMode = -4; },
         concat(twoStop(2), {0.3f}), Outcome::built,
         [](TextureSession& rig) { EXPECT_EQ(rig.gradient1Field().blend.mode, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::gray, kSource);
        TextureParams& p = rig.params();
        // Must come before the damage, which overwrites some of these same fields.
        smallRun(p);
        c.damage(p);
        rig.go(c.draws);

        // Holds for all three endings, as the shape is there even when its style was never
        // finished. A failure here ends the whole test, so the later rows do not run.
        ASSERT_EQ(rig.document().artCount(), 1u);
        const doc::ArtStyle* shown = rig.styleOfShape();
        ASSERT_NE(shown, nullptr);
        switch (c.outcome) {
            case Outcome::built:
                // Compares addresses: the shape must use that very style, not an equal copy.
                EXPECT_EQ(shown, rig.weftblendStyle());
                EXPECT_EQ(rig.params().lastGradient.id, rig.source.value);
                break;
            case Outcome::quietStop:
                EXPECT_EQ(rig.weftblendStyle(), nullptr);
                EXPECT_EQ(shown->fields.size(), 2u);  // the empty style's fill and stroke
                // Only the source gradient.
                EXPECT_EQ(rig.document().gradientCount(), 1u);
                EXPECT_EQ(rig.params().lastGradient.id, 0u);
                break;
            // No gradient count is checked here, because the run had already begun building when
            // the host refused the value.
            case Outcome::hostRefused:
                EXPECT_EQ(rig.weftblendStyle(), nullptr);
                EXPECT_EQ(rig.params().lastGradient.id, 0u);
                break;
        }
        if (c.check) c.check(rig);
        // Even a refused value ends the run without an error dialog.
        EXPECT_EQ(rig.errorsShown(), 0u);
    }
}

}  // namespace
}  // namespace nql::testing
