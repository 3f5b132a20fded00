// The shapes of a file become document paths: their outlines in artwork coordinates (y up, the
// bottom of the view at 0), fills and strokes, opacity, blend modes, visibility and selection.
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

// Returns the general colour type, so that expected values compare directly with the colour of a
// fill or stroke.
doc::Color rgb(float r, float g, float b) {
    return doc::RgbColor{r, g, b};
}

// What one shape of the fixture should become. The id just labels failures; shapes are matched to
// cases by their position.
struct ShapeCase {
    const char* id;
    size_t anchors;
    bool closed;
    paint::Box bounds;  // left, bottom, right, top
    bool filled;
};

TEST(ShapeImportTest, EveryShapeBecomesAPathInArtworkCoordinates) {
    // In the file's order; y flipped about the bottom of the 100-high view.
    const ShapeCase cases[] = {
        {"rect", 4, true, {10, 70, 40, 90}, true},
        {"rounded", 8, true, {50, 70, 90, 90}, true},
        {"circle", 4, true, {15, 30, 35, 50}, true},
        {"ellipse", 4, true, {50, 30, 90, 50}, true},
        {"line", 2, false, {0, 10, 100, 10}, false},
        {"polyline", 3, false, {10, 15, 30, 20}, false},
        {"polygon", 3, true, {60, 5, 80, 20}, true},
        {"path", 3, true, {0, 90, 10, 100}, true},
    };
    const SvgImport read = importFixture("shapes.svg");
    EXPECT_THAT(read.warnings, ::testing::IsEmpty());
    const auto paths = pathsOf(read.document);
    // Must hold before the loop, which uses one index for both the paths and the cases.
    ASSERT_EQ(paths.size(), std::size(cases));
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        const doc::Path& path = *paths[i];
        EXPECT_EQ(path.segments.size(), cases[i].anchors);
        EXPECT_EQ(path.closed, cases[i].closed);
        EXPECT_EQ(path.style.fill.on, cases[i].filled);
        // No ids to select were given, and then everything imported is selected.
        EXPECT_TRUE(path.selected);
        // Bounds get a small tolerance because the curved outlines reach their edges through
        // rounded arithmetic.
        const paint::Box box = paint::boundsOf(path);
        EXPECT_NEAR(box.left, cases[i].bounds.left, 1e-4);
        EXPECT_NEAR(box.bottom, cases[i].bounds.bottom, 1e-4);
        EXPECT_NEAR(box.right, cases[i].bounds.right, 1e-4);
        EXPECT_NEAR(box.top, cases[i].bounds.top, 1e-4);
    }
    EXPECT_EQ(paths[0]->style.fill.color, rgb(1, 0, 0));
    EXPECT_EQ(paths[2]->style.fill.color, rgb(0, 1, 0));
    EXPECT_EQ(paths[3]->style.fill.color, rgb(0, 0, 1));
    EXPECT_EQ(paths[6]->style.fill.color, rgb(1, 1, 0));
    EXPECT_EQ(paths[7]->style.fill.color, rgb(1, 0, 1));
    EXPECT_TRUE(paths[4]->style.stroke.on);
    EXPECT_EQ(paths[4]->style.stroke.width, 2);
    EXPECT_EQ(paths[4]->style.stroke.color, rgb(0, 0, 0));
}

TEST(ShapeImportTest, RoundedCornersAreQuarterEllipses) {
    const SvgImport read = importFixture("shapes.svg");
    const auto paths = pathsOf(read.document);
    const doc::Path& rounded = *paths.at(1);
    // The top edge starts 5 in from the left corner (x 50, y 90 in artwork).
    EXPECT_EQ(rounded.segments[0].p, (doc::Point{55, 90}));
    // A cubic handle of about 0.5523 times the radius approximates a quarter circle. With radius 5
    // it reaches back from 55 to about 52.24, towards the corner.
    EXPECT_NEAR(rounded.segments[0].in.x, 55 - 5 * 0.5523f, 1e-3);
    // The corner ends on the right edge, 5 below the top: 90 - 5 = 85.
    EXPECT_EQ(rounded.segments[2].p, (doc::Point{90, 85}));
}

// A rectangle's radii are at most half its sides, and a missing one takes the other; so does an
// ellipse's.
TEST(ShapeImportTest, MissingRadiiTakeTheOtherAndRectangleRadiiStopAtHalfTheSide) {
    // The missing ry takes the given 15, not the limited 10. Each radius is then held to half its
    // own side: rx to 20 / 2 = 10, while ry 15 stays below 40 / 2 = 20. The right edge therefore
    // starts at 100 - 15 = 85; a ry copied after the limit would put it at 90.
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
        <rect width="20" height="40" rx="15"/><ellipse cx="50" cy="50" rx="5"/></svg>)svg";
    auto read = parseSvgDocument(svg, "radii.svg");
    ASSERT_TRUE(read) << read.error().message;
    const auto paths = pathsOf(read->document);
    ASSERT_EQ(paths.size(), 2u) << testing::joined(read->warnings);
    // The top edge starts half the width in (rx 15 limited to 10); the right edge 15 down.
    EXPECT_EQ(paths[0]->segments.at(0).p, (doc::Point{10, 100}));
    // The anchor is searched for instead of indexed: with rx at half the width the top edge has no
    // length, and the test does not depend on how many anchors are made there.
    bool reachesRightEdgeAt85 = false;
    for (const doc::Segment& s : paths[0]->segments)
        reachesRightEdgeAt85 |= s.p == doc::Point{20, 85};
    EXPECT_TRUE(reachesRightEdgeAt85);
    // The ellipse gives rx 5 alone, so it must come out as a circle of radius 5 about (50, 50), a
    // centre that the flip in a 100-high view leaves in place.
    const paint::Box circle = paint::boundsOf(*paths[1]);
    EXPECT_NEAR(circle.left, 45, 1e-4);
    EXPECT_NEAR(circle.right, 55, 1e-4);
    EXPECT_NEAR(circle.bottom, 45, 1e-4);
    EXPECT_NEAR(circle.top, 55, 1e-4);
}

TEST(ShapeImportTest, GroupsPassOnTheirTransformAndStyle) {
    const SvgImport read = importFixture("groups.svg");
    const auto paths = pathsOf(read.document);
    // The paths are checked by position from here on, so the count has to be right first.
    ASSERT_EQ(paths.size(), 7u);

    const doc::Path& doubled = *paths[0];
    const paint::Box box = paint::boundsOf(doubled);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.right, 120);
    EXPECT_EQ(box.bottom, 80);
    EXPECT_EQ(box.top, 100);
    // 128 / 255 is the green channel of the CSS colour "green", which is darker than full green.
    EXPECT_EQ(doubled.style.fill.color, rgb(0, 128 / 255.0f, 0));
    EXPECT_EQ(doubled.style.stroke.color, rgb(0, 0, 1));
    EXPECT_EQ(doubled.style.stroke.width, 8) << "the stroke is scaled with its shape";

    const doc::Path& own = *paths[1];
    EXPECT_FALSE(own.style.fill.on);
    EXPECT_EQ(own.style.stroke.color, rgb(1, 0, 0)) << "style wins over the inherited attribute";
    EXPECT_EQ(own.style.stroke.width, 1);

    EXPECT_EQ(paths[2]->opacity, 0.5f);
    EXPECT_EQ(paths[3]->opacity, 0.5f);
    EXPECT_EQ(paths[4]->opacity, 0.5f);
    EXPECT_EQ(paths[5]->blendMode, doc::BlendMode::multiply);
    // Visibility hidden is kept; display none is not drawn at all.
    EXPECT_TRUE(paths[6]->hidden);
    // Guards against the hidden state of the last shape spreading to the others.
    for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(paths[i]->hidden) << i;
    EXPECT_THAT(read.warnings,
                Contains(HasSubstr("opacity or blend mode of a group of several shapes")));
    // The one expected warning must also be the sole one, so a feature the importer handles may
    // not add a complaint of its own.
    EXPECT_EQ(read.warnings.size(), 1u) << testing::joined(read.warnings);
}

TEST(ShapeImportTest, PaintsColoursOpacitiesAndFallbacks) {
    const SvgImport read = importFixture("paints.svg");
    const auto paths = pathsOf(read.document);
    ASSERT_EQ(paths.size(), 5u) << testing::joined(read.warnings);
    // Written as divisions by 255 because the comparison is exact: a rounded decimal could differ
    // in the last bit.
    EXPECT_EQ(paths[0]->style.fill.color, rgb(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f));
    EXPECT_EQ(paths[1]->opacity, 0.5f);
    // rgba's alpha is the fill's opacity; the stroke keeps its own.
    EXPECT_TRUE(paths[2]->style.fill.on);
    // A path has a single opacity, so a fill at 0.5 and a stroke at 1 cannot share one. They
    // arrive as path 2 with just the fill and path 3 with just the stroke.
    EXPECT_FALSE(paths[2]->style.stroke.on);
    EXPECT_NEAR(paths[2]->opacity, 0.5f, 1e-6);
    EXPECT_FALSE(paths[3]->style.fill.on);
    EXPECT_TRUE(paths[3]->style.stroke.on);
    EXPECT_EQ(paths[3]->opacity, 1);
    EXPECT_EQ(paths[4]->style.fill.color, rgb(0, 1, 0)) << "the fallback of a missing reference";
    EXPECT_THAT(read.warnings, Contains(HasSubstr("url(#nowhere) names no element")));
    EXPECT_THAT(read.warnings, Contains(HasSubstr("fills with <pattern> are not imported")));
}

// An opacity is a number or a percentage, limited to 0..1.
TEST(ShapeImportTest, OpacitiesAreNumbersOrPercentagesWithinZeroAndOne) {
    const struct {
        // The whole attribute is given, so the same markup can test both the presentation
        // attribute and the style form. The style case also has a blank after the percent sign.
        // Out-of-range values are limited, not refused: 150% gives 1 and -0.5 gives 0.
        const char* attribute;
        float opacity;
    } cases[] = {{"fill-opacity=\"0.25\"", 0.25f},
                 {"fill-opacity=\"40%\"", 0.4f},
                 {"style=\"fill-opacity: 75% \"", 0.75f},
                 {"fill-opacity=\"150%\"", 1},
                 {"fill-opacity=\"-0.5\"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        const std::string svg = std::string("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect ") +
                                c.attribute + " width=\"10\" height=\"10\" fill=\"red\"/></svg>";
        auto read = parseSvgDocument(svg, "opacity.svg");
        ASSERT_TRUE(read) << read.error().message;
        const auto paths = pathsOf(read->document);
        ASSERT_EQ(paths.size(), 1u) << testing::joined(read->warnings);
        // The rectangle has a fill and no stroke, so its fill opacity ends up as the opacity of
        // the path.
        EXPECT_NEAR(paths[0]->opacity, c.opacity, 1e-6f);
    }
}

TEST(ShapeImportTest, SelectsOnlyTheNamedElementsAndTheirDescendants) {
    SvgImportOptions options;
    // Two ids that exist and two that do not. Setting the list replaces the default of selecting
    // everything, and unknown ids do not make the import fail.
    options.selectIds = std::vector<std::string>{"outer", "alone", "nope", "zilch"};
    const SvgImport read = importFixture("groups.svg", options);
    const auto paths = pathsOf(read.document);
    ASSERT_EQ(paths.size(), 7u);
    EXPECT_TRUE(paths[0]->selected) << "inside the group 'outer'";
    EXPECT_TRUE(paths[1]->selected);
    EXPECT_TRUE(paths[2]->selected);
    for (size_t i = 3; i < paths.size(); ++i) EXPECT_FALSE(paths[i]->selected) << i;
    // Unknown ids share one warning, in the order they were asked for.
    EXPECT_THAT(read.warnings,
                Contains(HasSubstr("no element to select has the id 'nope', 'zilch'")));
}

TEST(ShapeImportTest, WarnsOnceForEachKindOfWhatTheDocumentCannotHold) {
    const SvgImport read = importFixture("not_representable.svg");
    // Parts of the messages, in no required order. The "(2 times)" shows that repeats of one kind
    // are counted in a single warning.
    const std::vector<std::string> expected = {
        "style sheets (<style>) are not applied",
        "<text> elements are not imported (2 times)",
        "<image> elements are not imported",
        "<use> elements are not imported",
        "elements SVG does not define are skipped (<blink>)",
        "clip-path is not applied",
        "filter is not applied",
        "stroke dashes are not kept",
        "stroke joins and caps other than miter and butt are not kept",
        "fill-rule evenodd is not kept",
        "a shape of several subpaths becomes one path per subpath",
        "markers are not imported",
        "strokes under an uneven scale or a skew keep one width",
    };
    for (const std::string& text : expected) EXPECT_THAT(read.warnings, Contains(HasSubstr(text)));
    // Together with the search above, this catches warnings nobody expected as well as missing
    // ones.
    EXPECT_EQ(read.warnings.size(), expected.size()) << testing::joined(read.warnings);
    // The editor's own element is its business, and the shapes are still imported.
    EXPECT_EQ(read.document.artCount(), 6u);
}

TEST(ShapeImportTest, ContentInAGroupThatFlipsYKeepsItsCoordinates) {
    // Applied as usual, the matrix would map x to x + 20 and y to 30 - y, and the flip of the
    // 50-high view would then give x 15 to 25 and y 22 to 25. The importer is expected to keep the
    // rectangle's own numbers instead: x -5 to 5 and y 2 to 5.
    const std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 50">
        <defs/><g transform="matrix(1 0 0 -1 20 30)"><rect x="-5" y="2" width="10" height="3"/></g></svg>)svg";
    auto read = parseSvgDocument(svg, "flip.svg");
    ASSERT_TRUE(read);
    const paint::Box box = paint::boundsOf(*pathsOf(read->document).at(0));
    EXPECT_EQ(box.left, -5);
    EXPECT_EQ(box.bottom, 2);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.top, 5);
}

}  // namespace
}  // namespace nql::io
