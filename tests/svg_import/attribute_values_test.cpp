// The small languages of SVG attributes: transform lists, colours, paints and lengths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "host/io/svg_import/svg_color.h"
#include "host/io/svg_import/svg_length.h"
#include "host/io/svg_import/svg_paint.h"
#include "host/io/svg_import/svg_transform.h"

namespace nql::io::svg {
namespace {

// One row of the table below: the attribute text and where it must send the probe point.
struct TransformCase {
    const char* text;
    Vec point;  // (3, 4) through the transform
};

// GoogleTest finds this by argument-dependent lookup and prints the text in failures and test
// listings; without it a case would show as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

// One probe point stands for the whole matrix. Its coordinates differ and neither is 0, so swapped
// axes or a lost column show in the result. The ASSERT must come first, since the map is
// dereferenced straight after it.
TEST_P(TransformTest, MovesThePoint) {
    const auto map = parseTransform(GetParam().text);
    ASSERT_TRUE(map);
    const Vec p = map->apply({3, 4});
    EXPECT_NEAR(p.x, GetParam().point.x, 1e-9);
    EXPECT_NEAR(p.y, GetParam().point.y, 1e-9);
}

// The matrix numbers run down the columns: x = 1*3 + 3*4 + 5 = 20 and y = 2*3 + 4*4 + 6 = 28. With
// a centre, rotate(90 3 0) turns the offset (0, 4) into (-4, 0) and adds the centre back, giving
// (-1, 0). An empty list is valid and is the identity, and a one-number translate leaves y alone
// while a one-number scale applies to both axes.
INSTANTIATE_TEST_SUITE_P(
    Lists, TransformTest,
    ::testing::Values(TransformCase{"", {3, 4}}, TransformCase{"matrix(1 2 3 4 5 6)", {20, 28}},
                      TransformCase{"matrix(1,2,3,4,5,6)", {20, 28}},
                      TransformCase{"translate(10)", {13, 4}},
                      TransformCase{"translate(10 -1)", {13, 3}}, TransformCase{"scale(2)", {6, 8}},
                      TransformCase{"scale(2, -1)", {6, -4}}, TransformCase{"rotate(90)", {-4, 3}},
                      TransformCase{"rotate(90 3 0)", {-1, 0}}, TransformCase{"skewX(45)", {7, 4}},
                      TransformCase{"skewY(45)", {3, 7}},
                      // The first entry is the outermost: scale, then move, applied right to left.
                      TransformCase{"translate(10,0) scale(2)", {16, 8}},
                      TransformCase{"scale(2) translate(10,0)", {26, 8}},
                      TransformCase{" translate ( 1 ) , scale( 1 ) ", {4, 4}}));

// Wrong argument counts, an unknown name, text left over after a good entry and a number too large
// for a double each refuse the whole list; no valid part of it is kept. The table's tests run
// under the suite name "Lists/TransformTest", so this plain TEST can use the bare name without
// mixing fixtures.
TEST(TransformTest, RefusesWhatIsNotATransformList) {
    for (const char* text :
         {"translate(", "translate(1 2 3)", "rotate(1 2)", "scale()", "skewX(1,2)",
          "matrix(1 2 3 4 5)", "bogus(1)", "translate(1),", "translate(1) x", "scale(1e999)"}) {
        EXPECT_FALSE(parseTransform(text)) << text;
    }
}

// An empty colour marks text that the parser must refuse.
struct ColorCase {
    const char* text;
    std::optional<Rgba> color;
};

void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ColorTest : public ::testing::TestWithParam<ColorCase> {};

// Whether there is a colour at all is compared first. After that both sides are present or both
// are empty, so the early return also protects the dereferences of the expected colour.
TEST_P(ColorTest, ReadsAsTheColour) {
    const auto color = parseColor(GetParam().text);
    ASSERT_EQ(color.has_value(), GetParam().color.has_value());
    if (!color) return;
    EXPECT_NEAR(color->r, GetParam().color->r, 1e-9);
    EXPECT_NEAR(color->g, GetParam().color->g, 1e-9);
    EXPECT_NEAR(color->b, GetParam().color->b, 1e-9);
    EXPECT_NEAR(color->a, GetParam().color->a, 1e-9);
}

// Short hex digits are doubled, so the final 8 of #F008 is 0x88 = 136 out of 255. Numbers outside
// the range are clamped: 300 reads as 255 and -5 as 0. For hsl(120, 50%, 40%) the chroma is (1 -
// |2*0.4 - 1|) * 0.5 = 0.4 and the base 0.4 - 0.4/2 = 0.2, so green is 0.6 and the other two
// channels 0.2.
INSTANTIATE_TEST_SUITE_P(
    Values, ColorTest,
    ::testing::Values(ColorCase{"#f00", Rgba{1, 0, 0, 1}},
                      ColorCase{"#F008", Rgba{1, 0, 0, 136 / 255.0}},
                      ColorCase{"#336699", Rgba{0.2, 0.4, 0.6, 1}},
                      ColorCase{"#33669980", Rgba{0.2, 0.4, 0.6, 128 / 255.0}},
                      ColorCase{"rgb(255, 0, 51)", Rgba{1, 0, 0.2, 1}},
                      ColorCase{"rgb(100%,50%,0%)", Rgba{1, 0.5, 0, 1}},
                      ColorCase{"rgba(0,0,255,0.5)", Rgba{0, 0, 1, 0.5}},
                      ColorCase{"rgb(0 0 255 / 25%)", Rgba{0, 0, 1, 0.25}},
                      ColorCase{"RGB(300, -5, 0)", Rgba{1, 0, 0, 1}},
                      ColorCase{"hsl(120, 100%, 50%)", Rgba{0, 1, 0, 1}},
                      ColorCase{"hsl(240deg 100% 25%)", Rgba{0, 0, 0.5, 1}},
                      // Hues in each sixth of the circle, light above a half, and an alpha.
                      ColorCase{"hsl(30, 100%, 50%)", Rgba{1, 0.5, 0, 1}},
                      ColorCase{"hsl(210, 100%, 50%)", Rgba{0, 0.5, 1, 1}},
                      ColorCase{"hsl(180, 100%, 50%)", Rgba{0, 1, 1, 1}},
                      ColorCase{"hsl(0, 100%, 75%)", Rgba{1, 0.5, 0.5, 1}},
                      ColorCase{"hsl(120, 50%, 40%)", Rgba{0.2, 0.6, 0.2, 1}},
                      ColorCase{"hsl(-120, 100%, 50%)", Rgba{0, 0, 1, 1}},
                      ColorCase{"hsl(0, 0%, 40%)", Rgba{0.4, 0.4, 0.4, 1}},
                      ColorCase{"HSLA(120, 100%, 50%, 0.5)", Rgba{0, 1, 0, 0.5}},
                      ColorCase{"rgba(100%, 0%, 0%, 20%)", Rgba{1, 0, 0, 0.2}},
                      ColorCase{"rgb(0,0,0,0,0)", std::nullopt},
                      ColorCase{"rebeccapurple", Rgba{0x66 / 255.0, 0x33 / 255.0, 0x99 / 255.0, 1}},
                      ColorCase{"  SteelBlue ", Rgba{0x46 / 255.0, 0x82 / 255.0, 0xb4 / 255.0, 1}},
                      ColorCase{"grey", Rgba{128 / 255.0, 128 / 255.0, 128 / 255.0, 1}},
                      ColorCase{"transparent", Rgba{0, 0, 0, 0}},
                      ColorCase{"#ff0000 icc-color(profile, 1, 0, 0)", Rgba{1, 0, 0, 1}},
                      ColorCase{"#ff00", Rgba{1, 1, 0, 0}}, ColorCase{"#ff000", std::nullopt},
                      ColorCase{"#gg0000", std::nullopt}, ColorCase{"bluish", std::nullopt},
                      ColorCase{"rgb(1,2)", std::nullopt}, ColorCase{"rgb(1,2,3", std::nullopt},
                      ColorCase{"", std::nullopt}));

// A reference carries a second paint for when its target cannot be used; with nothing written
// after the url it is none. Quotes and the spaces around them are dropped, but a space inside the
// quotes belongs to the id.
TEST(PaintTest, ReadsEachKindOfPaint) {
    EXPECT_EQ(parsePaint("none")->kind, Paint::none);
    EXPECT_EQ(parsePaint("currentColor")->kind, Paint::currentColor);
    EXPECT_EQ(parsePaint("red")->kind, Paint::color);
    const auto reference = parsePaint("url(#g1)");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->kind, Paint::reference);
    EXPECT_EQ(reference->id, "g1");
    EXPECT_EQ(reference->fallback, Paint::none);
    const auto quoted = parsePaint("url( '#g 2' ) #00ff00");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->id, "g 2");
    EXPECT_EQ(quoted->fallback, Paint::color);
    EXPECT_EQ(quoted->fallbackRgba, (Rgba{0, 1, 0, 1}));
}

// A good reference does not rescue a bad fallback: "url(#g) bluish" is refused as a whole.
TEST(PaintTest, RefusesReferencesOutsideTheFileAndBrokenValues) {
    for (const char* text : {"url(other.svg#g)", "url(#)", "url(#g", "url(#g) bluish", "bluish"}) {
        EXPECT_FALSE(parsePaint(text)) << text;
    }
}

// The second argument is what 100% stands for, so 50% of 300 is 150; the other units pass 0
// because they do not depend on it. An inch is 96 user units, which makes 72pt, 6pc, 25.4mm and
// 2.54cm the same length. Comparing the optional directly with a number fails cleanly when the
// text was refused.
TEST(LengthTest, CountsUnitsInUserUnits) {
    EXPECT_EQ(parseLength("12", 0), 12);
    EXPECT_EQ(parseLength("12px", 0), 12);
    EXPECT_NEAR(*parseLength("1in", 0), 96, 1e-9);
    EXPECT_NEAR(*parseLength("25.4mm", 0), 96, 1e-9);
    EXPECT_NEAR(*parseLength("72pt", 0), 96, 1e-9);
    EXPECT_NEAR(*parseLength("50%", 300), 150, 1e-9);
    EXPECT_NEAR(*parseLength("6pc", 0), 96, 1e-9);  // a pica is 12 points
    EXPECT_NEAR(*parseLength("2.54cm", 0), 96, 1e-9);
    EXPECT_NEAR(*parseLength("1.5em", 0), 24, 1e-9);  // of the 16-unit default font
    EXPECT_NEAR(*parseLength("3ex", 0), 24, 1e-9);    // half an em
    EXPECT_NEAR(*parseLength("-0.5in", 0), -48, 1e-9);
    EXPECT_EQ(parseLength("12px \t", 0), 12);
    // Space may follow the unit, as in the line above, but may not stand between number and unit.
    EXPECT_FALSE(parseLength("12 px", 0));
    EXPECT_FALSE(parseLength("12furlongs", 0));
    EXPECT_FALSE(parseLength("px", 0));
}

}  // namespace
}  // namespace nql::io::svg
