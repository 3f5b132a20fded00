// The model every picture is drawn from: the stacking of a style's fields and where a paint
// field's placement puts its gradient on the path.
#include "host/paint/paint_layers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/document/shapes.h"

namespace nql::paint {
namespace {

struct StyledSquare {
    doc::Document document{doc::ColorModel::rgb};
    doc::GradientHandle linear, radial;
    doc::Path square;  // 600 x 600, centred on (300, 300) unless told otherwise

    explicit StyledSquare(doc::Point centre = {300, 300}) {
        const doc::Gradient two{
            "g",
            doc::GradientType::linear,
            {{0, 50, doc::RgbColor{0, 0, 0}}, {100, 50, doc::RgbColor{1, 1, 1}}}};
        linear = document.addGradient(two).value();
        doc::Gradient round = two;
        round.type = doc::GradientType::radial;
        radial = document.addGradient(round).value();
        square.segments = doc::rectangleOutline(centre, 600, 600);
        square.closed = true;
    }

    std::vector<PaintLayer> layersWith(std::vector<doc::PaintField> fields) {
        doc::ArtStyle style;
        style.fields = std::move(fields);
        doc::Path path = square;
        path.artStyle = document.addArtStyle(style).value();
        return layersOf(document, path);
    }

    doc::PaintField field(doc::GradientHandle gradient, float angle, doc::FillPlacement placement) {
        doc::GradientFill fill;
        fill.gradient = gradient;
        fill.angle = angle;
        doc::PaintField result;
        result.color = fill;
        result.placement = placement;
        return result;
    }
};

// The list is top first: its first field is painted last, and a field's "Mode" blends it onto
// the fields after it in the list.
TEST(PaintLayers, AStylesFieldsArePaintedFromTheEndOfItsList) {
    StyledSquare s;
    doc::PaintField stroke;
    stroke.type = doc::PaintFieldType::stroke;
    stroke.color = doc::RgbColor{1, 0, 0};
    doc::PaintField blended = s.field(s.linear, 0, {});
    blended.blend.mode = 1;
    const doc::PaintField base = s.field(s.linear, 90, {});

    const std::vector<PaintLayer> layers = s.layersWith({stroke, blended, base});
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_FALSE(layers[0].stroke);
    EXPECT_EQ(layers[0].blendMode, doc::BlendMode::normal);
    EXPECT_FALSE(layers[1].stroke);
    EXPECT_EQ(layers[1].blendMode, doc::BlendMode::multiply);
    EXPECT_TRUE(layers[2].stroke);
}

struct PlacementCase {
    const char* name;
    bool radial;
    float angle;
    doc::FillPlacement placement;
    doc::Point start, end;  // linear: ramp 0 and 100; radial: centre and a point at the radius
};

class FieldPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FieldPlacement, CentresTheGradientOnThePath) {
    const PlacementCase& c = GetParam();
    StyledSquare s;
    const auto layers =
        s.layersWith({s.field(c.radial ? s.radial : s.linear, c.angle, c.placement)});
    ASSERT_EQ(layers.size(), 1u);
    ASSERT_TRUE(layers[0].gradient && layers[0].gradient->gradient);
    const GradientPlacement& g = *layers[0].gradient;
    const doc::Point start = c.radial ? g.center : g.start;
    EXPECT_NEAR(start.x, c.start.x, 1e-3);
    EXPECT_NEAR(start.y, c.start.y, 1e-3);
    if (c.radial) {
        EXPECT_NEAR(g.radius, c.end.x - c.start.x, 1e-3);
    } else {
        EXPECT_NEAR(g.end.x, c.end.x, 1e-3);
        EXPECT_NEAR(g.end.y, c.end.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldPlacement,
    ::testing::Values(
        PlacementCase{"LevelAcrossTheWidth", false, 0, {0, 0, 0}, {0, 300}, {600, 300}},
        PlacementCase{"UprightThroughTheCentre", false, 90, {0, 0, 600}, {300, 0}, {300, 600}},
        PlacementCase{"ShorterThanThePath", false, 0, {0, 0, 200}, {200, 300}, {400, 300}},
        PlacementCase{
            "MovedByFractionsOfTheBounds", false, 180, {0.1f, -0.25f, 100}, {410, 150}, {310, 150}},
        PlacementCase{"RadialAtTheCentre", true, 0, {0, 0, 250}, {300, 300}, {550, 300}},
        PlacementCase{
            "RadialHalfTheDiagonal", true, 0, {0.5f, 0, 0}, {600, 300}, {600 + 424.2641f, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quarter turns land exactly on the axis (not 1e-14 beside it), so every platform writes the
// same coordinates.
TEST(PaintLayers, QuarterTurnsAreExact) {
    for (float angle : {90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
        StyledSquare s({0, 0});
        const auto layers = s.layersWith({s.field(s.linear, angle, {0, 0, 600})});
        ASSERT_EQ(layers.size(), 1u);
        const GradientPlacement& g = *layers[0].gradient;
        for (float coordinate : {g.start.x, g.start.y, g.end.x, g.end.y}) {
            EXPECT_EQ(coordinate, std::round(coordinate)) << "angle " << angle;
        }
    }
}

// Every colour kind as the pictures draw it: gray and tints are amounts of ink, process colours
// subtract their inks and black.
TEST(PaintLayers, EveryColourKindBecomesItsScreenColour) {
    const struct {
        const char* kind;
        doc::Color color;
        Rgba screen;
    } cases[] = {
        {"gray", doc::GrayColor{0.25f}, {0.75, 0.75, 0.75, 1}},
        {"rgb", doc::RgbColor{0.2f, 0.4f, 0.6f}, {0.2, 0.4, 0.6, 1}},
        {"cmyk", doc::CmykColor{0.2f, 0.4f, 0.6f, 0.5f}, {0.4, 0.3, 0.2, 1}},
        {"black only", doc::CmykColor{0, 0, 0, 1}, {0, 0, 0, 1}},
        {"custom", doc::CustomColor{"Ink", 0.3f}, {0.7, 0.7, 0.7, 1}},
        {"none", doc::NoColor{}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Rgba screen = toSrgb(c.color);
        EXPECT_NEAR(screen.r, c.screen.r, 1e-6);
        EXPECT_NEAR(screen.g, c.screen.g, 1e-6);
        EXPECT_NEAR(screen.b, c.screen.b, 1e-6);
        EXPECT_EQ(screen.a, c.screen.a);
    }
}

// The stops drawn: in ramp order, with the half-way colour at each midpoint other than 50, the
// extreme midpoints 13 and 87 included.
TEST(PaintLayers, MidpointsAddTheirHalfWayColour) {
    const doc::Gradient gradient{"g",
                                 doc::GradientType::linear,
                                 {{60, 87, doc::RgbColor{1, 1, 1}},
                                  {20, 13, doc::RgbColor{0, 0, 0}},
                                  {100, 50, doc::RgbColor{1, 0, 0}}}};
    const std::vector<ColorStop> stops = renderStops(gradient);
    const struct {
        double offset;
        Rgba color;
    } expected[] = {{0.2, {0, 0, 0, 1}},
                    {0.252, {0.5, 0.5, 0.5, 1}},
                    {0.6, {1, 1, 1, 1}},
                    {0.948, {1, 0.5, 0.5, 1}},
                    {1, {1, 0, 0, 1}}};
    ASSERT_EQ(stops.size(), std::size(expected));
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(stops[i].offset, expected[i].offset, 1e-6);
        EXPECT_NEAR(stops[i].color.r, expected[i].color.r, 1e-9);
        EXPECT_NEAR(stops[i].color.g, expected[i].color.g, 1e-9);
        EXPECT_NEAR(stops[i].color.b, expected[i].color.b, 1e-9);
    }
}

}  // namespace
}  // namespace nql::paint
