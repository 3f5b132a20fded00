// Gradients and their stops.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <vector>

#include "host/document/document.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

// A colour model with white and black as that model writes them.
struct ModelCase {
    ColorModel model;
    Color white;
    Color black;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter when a test fails.
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << "colour model " << static_cast<int>(c.model);
}

class NewGradientTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(NewGradientTest, HasTwoStopsFromWhiteToBlackInTheDocumentsColours) {
    Document doc(GetParam().model);
    const GradientHandle g = doc.newGradient().value();

    EXPECT_EQ(doc.gradientType(g).value(), GradientType::linear);
    // Each stop is written as ramp point, midpoint, colour; the opacity is left at its default.
    const std::vector<GradientStop> expected{{0, 50, GetParam().white},
                                             {100, 50, GetParam().black}};
    EXPECT_EQ(doc.gradient(g)->stops, expected);
    EXPECT_EQ(doc.gradientAt(0).value(), g);
}

// Gray and CMYK count ink, so 0 is white, whereas RGB counts light, so 1 is white. CMYK black uses
// the black channel alone.
INSTANTIATE_TEST_SUITE_P(
    Models, NewGradientTest,
    ::testing::Values(ModelCase{ColorModel::gray, GrayColor{0}, GrayColor{1}},
                      ModelCase{ColorModel::rgb, RgbColor{1, 1, 1}, RgbColor{0, 0, 0}},
                      ModelCase{ColorModel::cmyk, CmykColor{0, 0, 0, 0}, CmykColor{0, 0, 0, 1}}));

// Each test starts with a new gray gradient, whose two stops lie at 0 and 100.
class StopTest : public ::testing::Test {
  protected:
    std::vector<float> ramps() const {
        std::vector<float> result;
        for (const GradientStop& s : doc.gradient(g)->stops) result.push_back(s.rampPoint);
        return result;
    }

    // doc must stay declared before g: members are initialised in order of declaration, and g is
    // made by calling doc.
    Document doc{ColorModel::gray};
    GradientHandle g = doc.newGradient().value();
};

// The line gradient builder inserts every band just before the last stop.
TEST_F(StopTest, InsertedStopsGoBeforeTheStopAtTheirIndex) {
    // The ramp points go from 0, 100 to 0, 30, 100, then 0, 30, 60, 100, then 0, 0, 30, 60, 100.
    // Index 4 puts the new 100 before the old one, and atEnd appends 90. The list keeps the order
    // of insertion and is not sorted by ramp point.
    ASSERT_TRUE(doc.insertStop(g, 1, {30, 50, GrayColor{1}}));
    ASSERT_TRUE(doc.insertStop(g, 2, {60, 50, GrayColor{0}}));
    ASSERT_TRUE(doc.insertStop(g, 0, {0, 50, GrayColor{0}}));
    ASSERT_TRUE(doc.insertStop(g, 4, {100, 50, GrayColor{0.5f}}));
    ASSERT_TRUE(doc.insertStop(g, atEnd, {90, 50, GrayColor{0.5f}}));

    EXPECT_EQ(ramps(), (std::vector<float>{0, 0, 30, 60, 100, 100, 90}));
    EXPECT_EQ(doc.stopCount(g).value(), 7u);
    EXPECT_EQ(doc.stop(g, 2).value(), (GradientStop{30, 50, GrayColor{1}}));
}

TEST_F(StopTest, IndicesPastTheEndAreOutOfRange) {
    // Two stops have indices 0 and 1, so 2 is the first that cannot be read or set. Insertion is
    // tried one further on, at 3.
    EXPECT_EQ(doc.stop(g, 2).error(), Error::outOfRange);
    EXPECT_EQ(doc.setStop(g, 2, {}), Status(Error::outOfRange));
    EXPECT_EQ(doc.insertStop(g, 3, {}), Status(Error::outOfRange));
    EXPECT_EQ(doc.gradientAt(1).error(), Error::outOfRange);
}

// The first pair is what is passed in, the second what the document must hold afterwards.
struct LimitCase {
    float midPoint, rampPoint;
    float keptMidPoint, keptRampPoint;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << "midpoint " << c.midPoint << ", ramp point " << c.rampPoint;
}

// TestWithParam would bring in a second ::testing::Test base beside the one from StopTest;
// WithParamInterface adds just the parameter.
class StopLimitTest : public StopTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(StopLimitTest, MidpointAndRampPointAreLimited) {
    const LimitCase& c = GetParam();
    // The same values go through both ways of writing a stop. The insertion at 1 moves the old
    // last stop to 2, so indices 0 and 1 are the two stops written here.
    ASSERT_TRUE(doc.setStop(g, 0, {c.rampPoint, c.midPoint, GrayColor{0}}));
    ASSERT_TRUE(doc.insertStop(g, 1, {c.rampPoint, c.midPoint, GrayColor{0}}));
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(doc.stop(g, i)->midPoint, c.keptMidPoint);
        EXPECT_EQ(doc.stop(g, i)->rampPoint, c.keptRampPoint);
    }
}

// Midpoints are held to 13..87 and ramp points to 0..100: midpoint 95 becomes 87 and ramp point
// 150 becomes 100. Values inside the limits, fractions included, stay exactly as given.
INSTANTIATE_TEST_SUITE_P(Cases, StopLimitTest,
                         ::testing::Values(LimitCase{95, 150, 87, 100}, LimitCase{5, -10, 13, 0},
                                           LimitCase{-50, 0, 13, 0}, LimitCase{13, 100, 13, 100},
                                           LimitCase{42.5f, 33.3f, 42.5f, 33.3f}));

TEST_F(StopTest, StopsThatCannotBeKeptAreRefused) {
    const Status refused(Error::invalidValue);
    // Limiting applies to finite numbers only; NaN and infinity are refused, in the colour's
    // channels too.
    EXPECT_EQ(doc.setStop(g, 0, {NAN, 50, GrayColor{0}}), refused);
    EXPECT_EQ(doc.setStop(g, 0, {0, INFINITY, GrayColor{0}}), refused);
    EXPECT_EQ(doc.insertStop(g, 1, {0, 50, RgbColor{0, NAN, 0}}), refused);
    // A stop needs a plain colour: a gradient fill is refused as a stop's colour.
    EXPECT_EQ(doc.insertStop(g, 1, {0, 50, fillOf(g)}), refused);
    EXPECT_EQ(doc.stopCount(g).value(), 2u);
}

// The stop operations pass channels outside 0..1 through; the document keeps them as given.
TEST_F(StopTest, ChannelsOutsideTheUnitRangeAreKept) {
    ASSERT_TRUE(doc.setStop(g, 1, {100, 50, RgbColor{1.5f, -0.25f, 0}}));
    EXPECT_EQ(doc.stop(g, 1)->color, Color(RgbColor{1.5f, -0.25f, 0}));
}

TEST_F(StopTest, OpacityIsLimitedToTheUnitRangeAndMustBeANumber) {
    // The fourth value is the opacity. It is limited like the ramp point, so 1.5 becomes 1 and -1
    // becomes 0.
    ASSERT_TRUE(doc.setStop(g, 0, {0, 50, GrayColor{0}, 1.5f}));
    EXPECT_EQ(doc.stop(g, 0)->opacity, 1);
    ASSERT_TRUE(doc.setStop(g, 0, {0, 50, GrayColor{0}, -1}));
    EXPECT_EQ(doc.stop(g, 0)->opacity, 0);
    EXPECT_EQ(doc.setStop(g, 0, {0, 50, GrayColor{0}, NAN}), Status(Error::invalidValue));
}

struct OpacityCase {
    float rampPoint;
    float opacity;
};

// Stops 20 (opacity 0, midpoint 25), 60 (1) and 100 (0.5), listed out of ramp order and in it:
// the opacity drawn is mixed half way at the midpoint, and the end stops' hold beyond them.
TEST(OpacityAtTest, IsTheOpacityDrawnAtTheRampPoint) {
    // The midpoint of the lower stop places the half-way mix. Between 20 and 60 it lies at 20 +
    // 0.25 * 40 = 30, where the opacity is 0.5. At 25, half way to it, the opacity is 0.25; at 45,
    // half way from 30 to 60, it is 0.75. At 80 it is the mean of 1 and 0.5.
    const std::vector<GradientStop> unordered{
        {60, 50, GrayColor{0}, 1}, {20, 25, GrayColor{0}, 0}, {100, 50, GrayColor{0}, 0.5f}};
    const std::vector<GradientStop> ordered{unordered[1], unordered[0], unordered[2]};
    const OpacityCase cases[] = {{0, 0},      {20, 0}, {30, 0.5f},  {25, 0.25f},
                                 {45, 0.75f}, {60, 1}, {80, 0.75f}, {100, 0.5f}};
    for (const auto& stops : {unordered, ordered}) {
        for (const OpacityCase& c : cases) {
            EXPECT_NEAR(opacityAt(stops, c.rampPoint), c.opacity, 1e-6) << "at " << c.rampPoint;
        }
    }
}

// Of two stops at one ramp point, the later one in the list holds from there on.
TEST(OpacityAtTest, TheLaterOfTwoStopsAtOnePointHolds) {
    const std::vector<GradientStop> stops{
        {0, 50, GrayColor{0}, 0.2f}, {50, 50, GrayColor{0}, 0.4f}, {50, 50, GrayColor{0}, 0.8f}};
    EXPECT_NEAR(opacityAt(stops, 50), 0.8f, 1e-6);
    EXPECT_NEAR(opacityAt(stops, 75), 0.8f, 1e-6);
    // Below 50 the ramp runs towards the earlier of the two stops: half way from 0.2 to 0.4 is
    // 0.3.
    EXPECT_NEAR(opacityAt(stops, 25), 0.3f, 1e-6);
}

// The document's answer follows the stops through every kind of change, also when it knew them
// in ramp order before (it then searches instead of looking at every stop).
TEST(OpacityAtTest, TheDocumentsAnswerFollowsEveryChangeOfTheStops) {
    Document doc(ColorModel::rgb);
    const GradientHandle g = doc.newGradient().value();
    const GradientHandle other = doc.newGradient().value();
    auto gray = [](float rampPoint, float opacity) {
        return GradientStop{rampPoint, 50, GrayColor{0}, opacity};
    };
    // The steps build on each other and must run in this order. The ramp points of g go from 0,
    // 100 to 0, 50, 100, then 0, 90, 50, 100, then 0, 20, 50, 100. Undo brings back 90, redo
    // brings back 20, and the last step gives 0, 20, 50, 30.
    const struct {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"first stop clear", [&] { ASSERT_TRUE(doc.setStop(g, 0, gray(0, 0))); }},
        {"a stop inserted in order", [&] { ASSERT_TRUE(doc.insertStop(g, 1, gray(50, 0.5f))); }},
        {"a stop inserted out of order", [&] { ASSERT_TRUE(doc.insertStop(g, 1, gray(90, 1))); }},
        {"another gradient changed", [&] { ASSERT_TRUE(doc.insertStop(other, 1, gray(10, 0))); }},
        {"put in order in a transaction",
         [&] {
             // The transaction is left open on purpose: the answers are checked inside it, and the
             // next step commits it before the undo.
             ASSERT_TRUE(doc.beginTransaction());
             ASSERT_TRUE(doc.setStop(g, 1, gray(20, 1)));
         }},
        {"taken back",
         [&] {
             ASSERT_TRUE(doc.commitTransaction());
             ASSERT_TRUE(doc.undo());
         }},
        {"done again", [&] { ASSERT_TRUE(doc.redo()); }},
        {"a stop moved out of order", [&] { ASSERT_TRUE(doc.setStop(g, 3, gray(30, 0.25f))); }},
    };
    for (const auto& step : steps) {
        step.make();
        for (float at : {0.0f, 15.0f, 35.0f, 70.0f, 95.0f, 100.0f}) {
            // The free function works from the stops alone, so it serves as the reference. The
            // comparison is exact: both ways must give the same float.
            EXPECT_EQ(doc.opacityAt(g, at).value(), opacityAt(doc.gradient(g)->stops, at))
                << "after " << step.change << ", at " << at;
        }
    }
}

TEST_F(StopTest, TypeCanBeSetToRadialAndBack) {
    ASSERT_TRUE(doc.setGradientType(g, GradientType::radial));
    EXPECT_EQ(doc.gradientType(g).value(), GradientType::radial);
    ASSERT_TRUE(doc.setGradientType(g, GradientType::linear));
    EXPECT_EQ(doc.gradientType(g).value(), GradientType::linear);
    // The enum can carry a number that is neither linear nor radial, so the setter has to check
    // it.
    EXPECT_EQ(doc.setGradientType(g, static_cast<GradientType>(2)), Status(Error::invalidValue));
}

TEST(AddGradientTest, NeedsTwoStops) {
    Document doc;
    EXPECT_EQ(doc.addGradient({"One", GradientType::linear, {{0, 50, GrayColor{0}}}}).status(),
              Status(Error::invalidValue));
    // The refused gradient leaves no entry in the document.
    EXPECT_EQ(doc.gradientCount(), 0u);
}

}  // namespace
}  // namespace nql::doc
