// Gradients from files and lists: GIMP gradients with their midpoints and HSV segments, and
// lists of colours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "host/io/color_list_gradient.h"
#include "host/io/ggr_gradient.h"
#include "host/paint/paint_layers.h"

namespace nql::io {
namespace {

using ::testing::HasSubstr;

// The path is built from where this source file was compiled, so the fixtures folder must still be
// there when the test runs.
std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}

// The colour the document's gradient paints at `position` (0..1), midpoints included.
std::array<double, 3> paintedAt(const doc::Gradient& gradient, double position) {
    // renderStops has already worked the midpoints into plain stops with offsets from 0 to 1, so
    // mixing linearly between two neighbours gives the painted colour.
    const auto stops = paint::renderStops(gradient);
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const auto& a = stops[i];
        const auto& b = stops[i + 1];
        // Two stops at one place form an edge with no width, and skipping them avoids a division
        // by zero. Exactly on an edge the pair before it matches first, so the colour on the left
        // is returned.
        if (position < a.offset || position > b.offset || b.offset == a.offset) continue;
        const double t = (position - a.offset) / (b.offset - a.offset);
        return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                a.color.b + (b.color.b - a.color.b) * t};
    }
    // This marks the test as failed without stopping it; the caller goes on with black.
    ADD_FAILURE() << "no stops around " << position;
    return {};
}

void expectColorNear(const std::array<double, 3>& actual, const std::array<double, 3>& expected,
                     double position) {
    // The tolerance is one step of an 8-bit channel.
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 1.0 / 255) << "channel " << c << " at " << position;
    }
}

std::string ggrText(const std::string& segments, int count = 1) {
    return "GIMP Gradient\nName: Test\n" + std::to_string(count) + "\n" + segments;
}

// For texts that are meant to be valid: a refusal fails the test with the reader's own message and
// yields an empty gradient.
GgrGradient parsed(const std::string& text) {
    auto ggr = parseGgr(text, "test.ggr");
    if (!ggr) {
        ADD_FAILURE() << ggr.error().message;
        return {};
    }
    return std::move(ggr).value();
}

TEST(GgrFileTest, ALinearSegmentsMiddleIsAStopsMidpointAndHsvSegmentsAreSampled) {
    auto read = readGgrFile(fixture("midpoint_and_hsv.ggr"));
    ASSERT_TRUE(read) << read.error().message;
    const doc::Gradient& gradient = read->gradient;
    EXPECT_EQ(gradient.name, "Midpoint and HSV");
    EXPECT_EQ(gradient.type, doc::GradientType::linear);
    EXPECT_THAT(read->warnings, ::testing::IsEmpty());
    // Guards the indexing below. The exact number of stops is left open because the HSV segments
    // are sampled.
    ASSERT_GE(gradient.stops.size(), 6u);

    // Black to white, half mixed at 0.2 of the whole: one stop with its midpoint at 40 %.
    EXPECT_EQ(gradient.stops[0], (doc::GradientStop{0, 40, doc::RgbColor{0, 0, 0}}));
    EXPECT_EQ(gradient.stops[1], (doc::GradientStop{50, 50, doc::RgbColor{1, 1, 1}}));
    // The white end and the red start meet at 0.5: two stops keep the edge.
    EXPECT_EQ(gradient.stops[2], (doc::GradientStop{50, 50, doc::RgbColor{1, 0, 0}}));
    EXPECT_EQ(gradient.stops.back(), (doc::GradientStop{100, 50, doc::RgbColor{0, 0, 1}}));

    // Red to blue round the hue circle, counter-clockwise through yellow, green and cyan, then
    // clockwise through magenta.
    const std::pair<double, std::array<double, 3>> expected[] = {
        {0.2, {0.5, 0.5, 0.5}}, {0.575, {1, 1, 0}}, {0.65, {0, 1, 0}},
        {0.725, {0, 1, 1}},     {0.9, {1, 0, 1}},   {0.1, {0.25, 0.25, 0.25}},
    };
    // The midpoint puts half gray at 0.2, so 0.1, halfway there, is a quarter. From the red at 0.5
    // the hue moves on by one sixth of the circle every 0.075: yellow at 0.575, green at 0.65,
    // cyan at 0.725.
    for (const auto& [position, color] : expected)
        expectColorNear(paintedAt(gradient, position), color, position);
}

// Runs all 15 pairings of blendings 0 to 4 with the three colourings. Blending 5, the step, is an
// edge rather than a curve and has its own test.
TEST(GgrFileTest, SampledStopsFollowEveryBlendingAndColouringClosely) {
    for (int blend = 0; blend <= 4; ++blend) {
        for (int coloring = 0; coloring <= 2; ++coloring) {
            SCOPED_TRACE("blending " + std::to_string(blend) + ", colouring " +
                         std::to_string(coloring));
            // A middle at 0.1 is beyond what a midpoint can hold, so even linear RGB is sampled.
            const GgrGradient ggr =
                parsed(ggrText("0 0.1 1 0.9 0.2 0.1 1 0.1 0.3 0.8 1 " + std::to_string(blend) +
                               " " + std::to_string(coloring) + "\n"));
            const GgrRead read = documentGradientOf(ggr);
            // Sampling must stay bounded however sharply a curve bends.
            EXPECT_LE(read.gradient.stops.size(), 2000u);
            // Compares the segment's exact colour with the painted stops at 0.005, 0.015 and so
            // on, 0.01 apart, which keeps clear of both ends.
            for (double position = 0.005; position < 1; position += 0.01) {
                const GgrColor c = ggrSegmentColor(ggr.segments[0], position);
                expectColorNear(paintedAt(read.gradient, position), {c[0], c[1], c[2]}, position);
            }
        }
    }
}

// The numbers in a segment are left, middle and right, then two RGBA colours, blending and
// colouring. A step with its middle at 0.3 becomes four stops: red at 0 and 30, blue at 30 and
// 100. Positions are compared loosely because they are scaled to percent, colours exactly because
// they are only copied.
TEST(GgrFileTest, AStepSegmentIsAnEdgeAtItsMiddle) {
    const GgrRead read = documentGradientOf(parsed(ggrText("0 0.3 1 1 0 0 1 0 0 1 1 5 0\n")));
    const auto& stops = read.gradient.stops;
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_NEAR(stops[1].rampPoint, 30, 1e-4);
    EXPECT_EQ(stops[1].color, (doc::Color{doc::RgbColor{1, 0, 0}}));
    EXPECT_NEAR(stops[2].rampPoint, 30, 1e-4);
    EXPECT_EQ(stops[2].color, (doc::Color{doc::RgbColor{0, 0, 1}}));
}

struct FactorCase {
    GgrBlend blend;
    double middle, position, factor;
};

// Linear maps each side of the middle to one half: with the middle at 0.25, position 0.625 is
// halfway through the right side, so 0.5 + 0.5 * 0.5 = 0.75. Curved raises the position to the
// power that takes the middle to 0.5, here 0.25 to the power 0.5. A step has already switched at
// the middle itself, hence 0 at 0.39 and 1 at 0.4.
TEST(GgrFileTest, BlendingCurvesMixAsTheFormatDescribes) {
    const FactorCase cases[] = {
        {GgrBlend::linear, 0.25, 0.25, 0.5},
        {GgrBlend::linear, 0.25, 0.625, 0.75},
        {GgrBlend::curved, 0.25, 0.25, 0.5},
        {GgrBlend::curved, 0.25, 1, 1},
        {GgrBlend::sine, 0.5, 0.5, 0.5},
        {GgrBlend::sine, 0.5, 0.25, (1 - std::sqrt(0.5)) / 2},
        {GgrBlend::sphereIncreasing, 0.5, 0.5, std::sqrt(0.75)},
        {GgrBlend::sphereIncreasing, 0.5, 1, 1},
        {GgrBlend::sphereDecreasing, 0.5, 0.5, 1 - std::sqrt(0.75)},
        {GgrBlend::step, 0.4, 0.39, 0},
        {GgrBlend::step, 0.4, 0.4, 1},
    };
    for (const FactorCase& c : cases) {
        // Only the middle and the blending are set; the expected factors count on a fresh segment
        // spanning 0 to 1.
        GgrSegment segment;
        segment.middle = c.middle;
        segment.blend = c.blend;
        EXPECT_NEAR(ggrFactor(segment, c.position), c.factor, 1e-9)
            << "blending " << int(c.blend) << " at " << c.position;
    }
}

// This segment has two more numbers than the others, and the first of them, not being 0, brings
// the warning. ElementsAre with one matcher demands exactly one warning, so the half transparent
// end must not cause another; it arrives as opacity 0.5.
TEST(GgrFileTest, KeepsTransparencyAndWarnsAboutWhatTheDocumentsStopsCannotHold) {
    const GgrRead read = documentGradientOf(parsed(ggrText("0 0.5 1 1 0 0 0.5 0 0 1 1 0 0 1 0\n")));
    EXPECT_THAT(read.warnings,
                ::testing::ElementsAre(HasSubstr("foreground or background colour")));
    ASSERT_EQ(read.gradient.stops.size(), 2u);
    EXPECT_EQ(read.gradient.stops[0].opacity, 0.5f);
    EXPECT_EQ(read.gradient.stops[1].opacity, 1);
    EXPECT_EQ(read.gradient.name, "Test");
}

// A text that must be refused, with a part of the message that has to explain why.
struct BrokenCase {
    const char* label;
    std::string text;
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.label;
}

// The start 0.400005 is 0.000005 past the end before it, and 0.999995 is as far short of 1. Both
// are accepted, while ten times that distance is refused in the broken cases below.
TEST(GgrFileTest, SegmentsThatMeetWithinRoundingAreRead) {
    for (const std::string& text :
         {ggrText("0 0.2 0.4 0 0 0 1 1 1 1 1 0 0\n0.400005 0.7 1 0 0 0 1 1 1 1 1 0 0\n", 2),
          ggrText("0 0.2 0.999995 0 0 0 1 1 1 1 1 0 0\n")}) {
        const auto read = parseGgr(text, "rounded.ggr");
        // The message is evaluated only when the check fails, so error() is not called on a
        // successful result.
        EXPECT_TRUE(read) << read.error().message;
    }
}

class BrokenGgrTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenGgrTest, IsRefusedWithTheLine) {
    const auto read = parseGgr(GetParam().text, "broken.ggr");
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error().message, HasSubstr("broken.ggr"));
    EXPECT_THAT(read.error().message, HasSubstr(GetParam().message));
}

// A valid segment covering 0 to 1, so that the cases using it can fail only for their header or
// count.
const std::string kSegment = "0 0.5 1 0 0 0 1 1 1 1 1 0 0\n";

// The count is checked before the segments are read: 10001 is refused as a count although only one
// segment follows. Blending and colouring must be known whole numbers, so 2.5 is refused as well
// as 7.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGgrTest,
    ::testing::Values(
        BrokenCase{"header", "GIMP Palette\n1\n" + kSegment, "not a GIMP gradient"},
        BrokenCase{"empty", "", "not a GIMP gradient"},
        BrokenCase{"no count", "GIMP Gradient\nName: x\n",
                   "line 2: the file ends before the number"},
        BrokenCase{"zero", ggrText(kSegment, 0), "line 3: expected the number of segments"},
        BrokenCase{"too many", ggrText(kSegment, 10001), "expected the number of segments"},
        BrokenCase{"short", ggrText(kSegment, 2), "the file ends after 1 of 2 segments"},
        BrokenCase{"words", ggrText("0 0.5 1 a 0 0 1 1 1 1 1 0 0\n"), "line 4: expected a segment"},
        BrokenCase{"not finite", ggrText("0 0.5 1 nan 0 0 1 1 1 1 1 0 0\n"), "expected a segment"},
        BrokenCase{"too few numbers", ggrText("0 0.5 1 0 0 0 1 1 1 1 1 0\n"), "expected a segment"},
        BrokenCase{"out of order", ggrText("0 0.7 0.6 0 0 0 1 1 1 1 1 0 0\n"), "must lie in order"},
        BrokenCase{"beyond 1", ggrText("0 0.5 1.5 0 0 0 1 1 1 1 1 0 0\n"), "must lie in order"},
        BrokenCase{"gap",
                   ggrText("0 0.2 0.4 0 0 0 1 1 1 1 1 0 0\n0.5 0.7 1 0 0 0 1 1 1 1 1 0 0\n", 2),
                   "line 5: the segment does not start where the one before it ends"},
        BrokenCase{"short of 1", ggrText("0 0.2 0.9 0 0 0 1 1 1 1 1 0 0\n"),
                   "the last segment must end at 1"},
        // Rounding in the sixth decimal is forgiven, not more.
        BrokenCase{"small gap",
                   ggrText("0 0.2 0.4 0 0 0 1 1 1 1 1 0 0\n0.40005 0.7 1 0 0 0 1 1 1 1 1 0 0\n", 2),
                   "line 5: the segment does not start where the one before it ends"},
        BrokenCase{"just short of 1", ggrText("0 0.2 0.99995 0 0 0 1 1 1 1 1 0 0\n"),
                   "the last segment must end at 1"},
        BrokenCase{"blending", ggrText("0 0.5 1 0 0 0 1 1 1 1 1 7 0\n"), "unknown blending"},
        BrokenCase{"colouring", ggrText("0 0.5 1 0 0 0 1 1 1 1 1 0 2.5\n"), "unknown colouring"}));

// With three colours the spacing is 100 / (3 - 1) = 50 percent. Hex digits may be in either case.
TEST(ColorListTest, SpacesTheColoursEvenly) {
    const auto gradient = gradientOfColorList("#ff0000,#00FF00,#0000ff");
    ASSERT_TRUE(gradient);
    ASSERT_EQ(gradient->stops.size(), 3u);
    EXPECT_EQ(gradient->stops[0], (doc::GradientStop{0, 50, doc::RgbColor{1, 0, 0}}));
    EXPECT_EQ(gradient->stops[1], (doc::GradientStop{50, 50, doc::RgbColor{0, 1, 0}}));
    EXPECT_EQ(gradient->stops[2], (doc::GradientStop{100, 50, doc::RgbColor{0, 0, 1}}));
    EXPECT_EQ(gradient->type, doc::GradientType::linear);
}

// Only commas separate, and nothing is trimmed: a trailing comma leaves an empty second colour, a
// trailing space spoils the colour before it, and with a semicolon the whole text counts as colour
// 1.
TEST(ColorListTest, RefusesWhatIsNotAListOfAtLeastTwoColours) {
    const std::pair<std::string, const char*> cases[] = {
        {"#ff0000", "at least two colours"},     {"#ff0000,", "colour 2 of the list"},
        {"#ff0000,#00ff0", "expected #rrggbb"},  {"#ff0000,#00ff00 ", "colour 2 of the list"},
        {"#ff0000,#00fg00", "expected #rrggbb"}, {"#ff0000;#00ff00", "colour 1 of the list"},
    };
    for (const auto& [text, message] : cases) {
        const auto gradient = gradientOfColorList(text);
        ASSERT_FALSE(gradient) << text;
        EXPECT_THAT(gradient.error().message, HasSubstr(message)) << text;
    }
    std::string many = "#000000";
    // Counting starts at 1 because the text already holds one colour, so the loop ends with
    // exactly maxListedColors of them. One more must then be refused.
    for (size_t i = 1; i < maxListedColors; ++i) many += ",#ffffff";
    const auto most = gradientOfColorList(many);
    ASSERT_TRUE(most) << "1000 colours are allowed: " << most.error().message;
    EXPECT_EQ(most->stops.size(), 1000u);
    many += ",#ffffff";
    EXPECT_THAT(gradientOfColorList(many).error().message, HasSubstr("more than 1000 colours"));
}

}  // namespace
}  // namespace nql::io
