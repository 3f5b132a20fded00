// Gradients and art styles as CSS text: custom properties with colour hints, class names, the
// layers of a style in CSS's order. (How a browser draws them: tests/render.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/io/css_export.h"

namespace nql::io {
namespace {

using ::testing::HasSubstr;

// Builds small documents in memory and compares the CSS written for them. Gradients become custom
// properties and art styles become classes, and both get their names from cssName, which the last
// test checks alone. The expected texts fix the order of stops and layers, the rounding of colours
// and the way equal names are kept apart.
TEST(CssExportTest, GradientsAreCustomPropertiesWithMidpointsAsColourHints) {
    doc::Document document;
    // The stops are given out of order and come out sorted by ramp point. A midpoint is a
    // percentage of the way to the next stop: 0 + 30% of 60 gives the hint 18%, and 60 + 75% of 40
    // gives 90%. The last stop has no next one, so its midpoint is not written.
    ASSERT_TRUE(document.addGradient({"Red to Blue!",
                                      doc::GradientType::linear,
                                      {{100, 50, doc::RgbColor{0, 0, 1}},
                                       {0, 30, doc::RgbColor{1, 0, 0}},
                                       {60, 75, doc::GrayColor{0.5f}}}}));
    // This name reduces to the same CSS name as the first gradient's, so it gets "-2". Its
    // midpoint of 50 is CSS's own default and needs no hint.
    ASSERT_TRUE(document.addGradient(
        {"red to blue",
         doc::GradientType::radial,
         {{0, 50, doc::RgbColor{1, 1, 1}}, {100, 50, doc::RgbColor{0, 0, 0}}}}));
    const std::string css = formatCss(document);
    EXPECT_THAT(
        css, HasSubstr("  --nql-red-to-blue: linear-gradient(90deg, #ff0000 0%, 18%, #808080 60%, "
                       "90%, #0000ff 100%);\n"));
    EXPECT_THAT(css,
                HasSubstr("  --nql-red-to-blue-2: radial-gradient(circle closest-side, #ffffff 0%, "
                          "#000000 100%);\n"));
}

TEST(CssExportTest, AStylesClassStacksItsFieldsTopFirstWithTheirModesAndOpacities) {
    doc::Document document;
    doc::ArtStyle style;
    doc::PaintField top, bottom;
    top.color = doc::RgbColor{1, 0, 0};
    top.blend.mode = 1;
    top.blend.opacity = 0.5f;
    // This field sets neither mode nor opacity, and comes out as "normal" with a plain hex colour,
    // while the half opacity of the top field turns into the alpha of an rgba() colour.
    bottom.color = doc::RgbColor{0, 0, 1};
    style.fields = {top, bottom};
    style.name = " Weftblend Style";
    ASSERT_TRUE(document.addArtStyle(style));
    const auto classes = cssStyleClasses(document);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].name, "nql-weftblend-style");
    EXPECT_EQ(classes[0].path, nullptr);
    EXPECT_THAT(classes[0].declarations, HasSubstr("width: 100px;"));
    EXPECT_THAT(classes[0].declarations,
                HasSubstr("linear-gradient(rgba(255, 0, 0, 0.5), rgba(255, 0, 0, 0.5)),\n"
                          "    linear-gradient(#0000ff, #0000ff);\n"
                          "  background-blend-mode: multiply, normal;"));
}

// A run of other characters becomes one hyphen, and none is left at the start, so "A/B  c_9" gives
// "a-b-c-9". When nothing remains, as with "---", the second argument is used instead. Letters
// outside ASCII stay as they are.
TEST(CssExportTest, NamesKeepLettersAndDigitsInLowerCase) {
    EXPECT_EQ(cssName(" Weftblend Style", "x"), "nql-weftblend-style");
    EXPECT_EQ(cssName("A/B  c_9", "x"), "nql-a-b-c-9");
    EXPECT_EQ(cssName("---", "style-3"), "nql-style-3");
    EXPECT_EQ(cssName("Dégradé", "x"), "nql-dégradé");
}

}  // namespace
}  // namespace nql::io
