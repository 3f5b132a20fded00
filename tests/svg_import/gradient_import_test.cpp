// Gradient fills: inheritance through href, units, transforms and stops, and where each
// gradient lands in the document's placement (origin, angle, length, matrix, hilite).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/svg_import/import_fixture.h"

namespace nql::io {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using testing::importFixture;
using testing::pathsOf;

// The reference points into the path, so the document must outlive it. ASSERT macros need a void
// function, hence EXPECT with an explicit way out: on failure the caller gets a static empty fill,
// which is safe to return by reference and lets the test go on to its other checks.
const doc::GradientFill& fillOf(const doc::Path& path) {
    static const doc::GradientFill none;
    const auto* fill = std::get_if<doc::GradientFill>(&path.style.fill.color);
    EXPECT_TRUE(fill != nullptr) << "the path is not painted by a gradient";
    return fill != nullptr ? *fill : none;
}

// The six numbers are two columns and a translation: entries 0 and 1 are where the x unit goes, 2
// and 3 where the y unit goes, 4 and 5 the shift.
doc::Point through(const doc::Matrix& m, doc::Point p) {
    return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]};
}

// Compares entry by entry, so that a failure tells which of the six is off, and leaves room for
// rounding.
void expectMatrix(const doc::Matrix& actual, const doc::Matrix& expected) {
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "entry " << i;
}

// Each test imports the fixture file afresh and looks at its paths by index. The pointers in
// paths_ lead into the document held by read_, so read_ must be filled first and not be replaced
// while they are in use.
class GradientImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        read_ = importFixture("gradients.svg");
        paths_ = pathsOf(read_.document);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests may
        // use indexes 0 to 4 without checking.
        ASSERT_EQ(paths_.size(), 5u) << testing::joined(read_.warnings);
    }
    // The index is that of a path, not of a gradient: the path's fill gives the gradient's id and
    // the document looks it up. Paths may share a gradient, so the two numberings need not agree.
    const doc::Gradient& gradientOf(size_t path) {
        const doc::Gradient* gradient = read_.document.gradient(fillOf(*paths_[path]).gradient);
        EXPECT_TRUE(gradient != nullptr);
        static const doc::Gradient none;
        return gradient != nullptr ? *gradient : none;
    }

    // Holds an empty document until SetUp assigns the real import.
    SvgImport read_{doc::Document(), {}};
    std::vector<const doc::Path*> paths_;
};

// Offsets from 0 to 1 become ramp points from 0 to 100, and the midpoint is 50 where the file
// implies no other. The second path's gradient has no need of stops of its own: the whole list
// must arrive equal through the chain.
TEST_F(GradientImportTest, StopsComeThroughHrefWithTheirColoursFromAttributesOrStyle) {
    const doc::Gradient& user = gradientOf(0);
    EXPECT_EQ(user.name, "user");
    EXPECT_EQ(user.type, doc::GradientType::linear);
    ASSERT_EQ(user.stops.size(), 3u);
    EXPECT_EQ(user.stops[0], (doc::GradientStop{0, 50, doc::RgbColor{1, 0, 0}}));
    EXPECT_EQ(user.stops[1], (doc::GradientStop{50, 50, doc::RgbColor{0, 1, 0}}));
    EXPECT_EQ(user.stops[2], (doc::GradientStop{100, 50, doc::RgbColor{0, 0, 1}}));
    EXPECT_EQ(gradientOf(1).stops, user.stops) << "two links down the chain";
}

// Angle 0 and length 40 from (10, 80) put the end at (50, 80), the point which the next test sends
// through its matrix.
TEST_F(GradientImportTest, UserSpaceGradientLandsInArtworkCoordinates) {
    const doc::GradientFill& fill = fillOf(*paths_[0]);
    EXPECT_EQ(fill.origin, (doc::Point{10, 80}));
    EXPECT_EQ(fill.angle, 0);
    EXPECT_EQ(fill.length, 40);
    EXPECT_EQ(fill.matrix, doc::identityMatrix) << "y flipped both ways is no matrix at all";
}

// Origin and length are those of the untransformed gradient; the turn is in the matrix alone. So
// the test maps both ends: the start must stay where it is while the end swings round it.
TEST_F(GradientImportTest, GradientTransformBecomesTheMatrixAboutTheSamePoints) {
    const doc::GradientFill& fill = fillOf(*paths_[1]);
    EXPECT_EQ(fill.origin, (doc::Point{10, 80}));
    EXPECT_EQ(fill.length, 40);
    // Turned a quarter about its start in the file, whose y runs down: the end (50, 80) goes to
    // (10, 40) in artwork.
    const doc::Point end = through(fill.matrix, {50, 80});
    EXPECT_NEAR(end.x, 10, 1e-4);
    EXPECT_NEAR(end.y, 40, 1e-4);
    const doc::Point start = through(fill.matrix, fill.origin);
    EXPECT_NEAR(start.x, 10, 1e-4);
    EXPECT_NEAR(start.y, 80, 1e-4);
}

// On a square box the scaling is even and a circle stays a circle, so the placement can be given
// in artwork units with no matrix.
TEST_F(GradientImportTest, ObjectUnitsOnASquareGiveAnArtworkCircleWithItsHilite) {
    const doc::Gradient& box = gradientOf(2);
    EXPECT_EQ(box.type, doc::GradientType::radial);
    const doc::GradientFill& fill = fillOf(*paths_[2]);
    EXPECT_EQ(fill.origin, (doc::Point{80, 20}));
    EXPECT_EQ(fill.length, 20);
    // A share of the radius, not a distance: it is 0.5 here with a length of 20 and again in the
    // next test with a length of 0.5.
    EXPECT_NEAR(fill.hiliteLength, 0.5f, 1e-6);
    EXPECT_NEAR(fill.hiliteAngle, 0, 1e-4);
    EXPECT_EQ(fill.matrix, doc::identityMatrix);
}

// Uneven scaling would make the circle an ellipse, which an origin and one length cannot describe.
// The placement therefore stays in the unit square of the box and the matrix carries it to
// artwork.
TEST_F(GradientImportTest, ObjectUnitsOnAnOblongKeepTheirSpaceInTheMatrix) {
    // The radial geometry comes from 'box' through href; the 60 by 20 box stretches it.
    const doc::GradientFill& fill = fillOf(*paths_[3]);
    EXPECT_EQ(gradientOf(3).type, doc::GradientType::radial);
    EXPECT_EQ(fill.origin, (doc::Point{0.5f, 0.5f}));
    EXPECT_EQ(fill.length, 0.5f);
    EXPECT_NEAR(fill.hiliteLength, 0.5f, 1e-6);
    // Takes the unit square's (0, 0) to (0, 40) and (1, 1) to (60, 20); the minus sign turns y
    // from down to up. The centre (0.5, 0.5) lands on (30, 30).
    expectMatrix(fill.matrix, {60, 0, 0, -20, 0, 40});
}

// The exact count also shows that nothing else in the fixture file draws a warning.
TEST_F(GradientImportTest, OtherSpreadMethodsArePaddedWithAWarning) {
    EXPECT_THAT(read_.warnings, Contains(HasSubstr("spreadMethod \"reflect\" is not kept")));
    EXPECT_EQ(read_.warnings.size(), 1u) << testing::joined(read_.warnings);
}

// Compares the whole fill, placement included, and not just which gradient it names.
TEST_F(GradientImportTest, TheFirstGradientFillIsTheCurrentFill) {
    const auto* current = std::get_if<doc::GradientFill>(&read_.document.currentStyle().fill.color);
    ASSERT_TRUE(current != nullptr);
    EXPECT_EQ(*current, fillOf(*paths_[0]));
}

// In user space a percentage counts against its own axis of the viewport: 25% across a 200 wide
// viewport is 50, 25% down a 100 high one is 25 (artwork y 75).
TEST(GradientPlacementTest, UserSpacePercentagesCountAgainstTheirOwnAxis) {
    // The raw string needs its own delimiter: the text contains a closing bracket followed by a
    // quote, as in url(#g)", which would end a plain raw string early.
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
        <radialGradient id="g" gradientUnits="userSpaceOnUse" cx="25%" cy="25%" r="10">
          <stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/>
        </radialGradient>
        <rect width="200" height="100" fill="url(#g)"/></svg>)svg";
    auto read = parseSvgDocument(svg, "axes.svg");
    ASSERT_TRUE(read) << read.error().message;
    const doc::GradientFill& fill = fillOf(*pathsOf(read->document).at(0));
    EXPECT_NEAR(fill.origin.x, 50, 1e-4);
    EXPECT_NEAR(fill.origin.y, 75, 1e-4);
    EXPECT_NEAR(fill.length, 10, 1e-4);
}

// The stop at 0.1 lies 0.1 / 0.4 = 25% of the way to its right neighbour, so it goes away and
// leaves a midpoint of 25 on the stop before it. The stop at 0.7 lies 0.3 / 0.6 = 50% of the way
// from 0.4 to 1 and is kept.
TEST(GradientStopsTest, AMixedStopBetweenTwoIsTheirMidpoint) {
    // Stop 2 is the even mix of its neighbours a quarter of the way along: the midpoint nql
    // writes as a stop. Stop 4 sits half way, which linear mixing gives anyway: a real stop.
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <linearGradient id="g"><stop offset="0" stop-color="#000000"/>
        <stop offset="0.1" stop-color="#808080"/><stop offset="0.4" stop-color="#ffffff"/>
        <stop offset="0.7" stop-color="#808080"/><stop offset="1" stop-color="#000000"/>
        <stop offset="1" stop-color="#ff0000" stop-opacity="0.5"/></linearGradient>
        <rect width="10" height="10" fill="url(#g)"/></svg>)svg";
    auto read = parseSvgDocument(svg, "stops.svg");
    ASSERT_TRUE(read);
    const auto& stops = read->document.gradient(*read->document.gradientAt(0))->stops;
    // Six stops are written and one is folded away, so from index 1 on the indexes are one lower
    // than in the file. The two stops at offset 1 both remain, which keeps the sharp change of
    // colour at the end.
    ASSERT_EQ(stops.size(), 5u);
    EXPECT_NEAR(stops[0].midPoint, 25, 1e-4);
    EXPECT_EQ(stops[1].rampPoint, 40);
    EXPECT_EQ(stops[1].midPoint, 50);
    EXPECT_NEAR(stops[2].rampPoint, 70, 1e-4);
    EXPECT_EQ(stops[4].color, (doc::Color{doc::RgbColor{1, 0, 0}}));
    // Opacity is kept on the stop itself, apart from its colour, which is why no warning about it
    // may appear.
    EXPECT_EQ(stops[4].opacity, 0.5f);
    EXPECT_EQ(stops[3].opacity, 1);
    EXPECT_THAT(read->warnings, ::testing::Not(Contains(HasSubstr("opacity"))));
}

// These cases end as plain colours or as nothing, so the document must hold no gradient at the
// end. The line checks that strokes follow the same rule as fills.
TEST(GradientStopsTest, DegenerateGradientsPaintAsSVGDoes) {
    // No stops: nothing. One stop: its colour. A vector of no length or a radius of 0: the
    // last stop's colour.
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <linearGradient id="empty"/>
        <linearGradient id="one"><stop stop-color="#00ff00"/></linearGradient>
        <linearGradient id="point" x1="5" x2="5" gradientUnits="userSpaceOnUse">
          <stop stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <radialGradient id="dot" r="0"><stop stop-color="red"/><stop offset="1" stop-color="#ffff00"/></radialGradient>
        <rect width="10" height="10" fill="url(#empty)"/><rect width="10" height="10" fill="url(#one)"/>
        <rect width="10" height="10" fill="url(#point)"/><rect width="10" height="10" fill="url(#dot)"/>
        <line x2="10" stroke="url(#point)"/></svg>)svg";
    auto read = parseSvgDocument(svg, "degenerate.svg");
    ASSERT_TRUE(read);
    const auto paths = pathsOf(read->document);
    // Five shapes give four paths: the rectangle filled by the gradient without stops paints
    // nothing and is left out, so index 0 is the second rectangle.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0]->style.fill.color, (doc::Color{doc::RgbColor{0, 1, 0}}));
    EXPECT_EQ(paths[1]->style.fill.color, (doc::Color{doc::RgbColor{0, 0, 1}}));
    EXPECT_EQ(paths[2]->style.fill.color, (doc::Color{doc::RgbColor{1, 1, 0}}));
    EXPECT_EQ(paths[3]->style.stroke.color, (doc::Color{doc::RgbColor{0, 0, 1}}));
    EXPECT_EQ(read->document.gradientCount(), 0u);
}

// Gradients a and b differ only in their ids and become one; c has the same name but another last
// colour and stays apart. Sharing thus depends on the content, and an equal name is not enough.
TEST(GradientStopsTest, FillsOfTheSameGradientShareOneDocumentGradient) {
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <linearGradient id="a" data-name="Shared"><stop stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <linearGradient id="b" data-name="Shared"><stop stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <linearGradient id="c" data-name="Shared"><stop stop-color="red"/><stop offset="1" stop-color="lime"/></linearGradient>
        <rect width="10" height="10" fill="url(#a)"/><rect width="5" height="10" fill="url(#a)"/>
        <rect width="10" height="10" fill="url(#b)"/><rect width="10" height="10" fill="url(#c)"/></svg>)svg";
    auto read = parseSvgDocument(svg, "shared.svg");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->document.gradientCount(), 2u);
    const auto paths = pathsOf(read->document);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(fillOf(*paths[0]).gradient, fillOf(*paths[2]).gradient);
    EXPECT_NE(fillOf(*paths[0]).gradient, fillOf(*paths[3]).gradient);
    // Object units: the same gradient lies differently on boxes of different widths.
    EXPECT_NE(fillOf(*paths[0]).length, fillOf(*paths[1]).length);
}

// The bare gradient comes first but has no stops, even after inheritance, so it is passed over.
// The next one borrows its stops from an element further down, which means links must work
// forwards too, while its name and radial type remain its own.
TEST(FirstGradientTest, IsTheFirstWithStopsAfterInheritance) {
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
        <g><linearGradient id="bare"/></g>
        <radialGradient id="borrowing" href="#source"/>
        <linearGradient id="source"><stop stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        </svg>)svg";
    auto read = parseFirstSvgGradient(svg, "first.svg");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->gradient.name, "borrowing");
    EXPECT_EQ(read->gradient.type, doc::GradientType::radial);
    ASSERT_EQ(read->gradient.stops.size(), 2u);
    EXPECT_EQ(read->gradient.stops[1].color, (doc::Color{doc::RgbColor{0, 0, 1}}));
}

// The written offset of 0.3 is not kept: the single colour is put at both ends, 0 and 100, so the
// result is still a ramp. Importing a whole document differs, as there a one-stop gradient becomes
// a plain colour.
TEST(FirstGradientTest, OneStopGivesTwoOfItsColourAndNoneIsAnError) {
    auto one = parseFirstSvgGradient(
        R"svg(<svg><linearGradient><stop offset="0.3" stop-color="#ff0000"/></linearGradient></svg>)svg",
        "one.svg");
    ASSERT_TRUE(one);
    ASSERT_EQ(one->gradient.stops.size(), 2u);
    EXPECT_EQ(one->gradient.stops[0].rampPoint, 0);
    EXPECT_EQ(one->gradient.stops[1].rampPoint, 100);
    EXPECT_EQ(one->gradient.stops[1].color, one->gradient.stops[0].color);

    auto none =
        parseFirstSvgGradient(R"svg(<svg><rect width="1" height="1"/></svg>)svg", "none.svg");
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, "none.svg: holds no gradient with stops");
}

}  // namespace
}  // namespace nql::io
