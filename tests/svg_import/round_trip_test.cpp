// A document written as SVG and read back paints with the same gradients: the same stops
// (midpoints included, colours within one 8-bit step) placed in the same spot (within 0.01).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/document/default_document.h"
#include "host/io/svg_export.h"
#include "tests/support/box_path.h"
#include "tests/svg_import/import_fixture.h"

namespace nql::io {
namespace {

using paint::GradientPlacement;

// The SVG as other programs draw it, without the document kept in its metadata, so that what
// comes back is what the drawing holds.
std::string drawnSvg(const doc::Document& document) {
    // With the kept document left in, parseSvgDocument would hand back the original itself and the
    // comparisons below would pass without one gradient having been read from the drawing.
    return formatSvg(document, {.keepDocument = false});
}

// Every gradient layer the document paints, bottom first.
std::vector<GradientPlacement> gradientLayers(const doc::Document& document) {
    // Collects the layers in paint order, which is what lets expectSameGradients pair original and
    // imported layers by index. A placement refers to its gradient by pointer, so the document
    // should stay alive while the result is in use.
    std::vector<GradientPlacement> layers;
    for (const doc::Path* path : paint::visiblePaths(document)) {
        for (const paint::PaintLayer& layer : paint::layersOf(document, *path)) {
            // Plain colour layers have no gradient placement. A placement without a gradient is
            // left out too, because expectSameStops receives it dereferenced.
            if (layer.gradient && layer.gradient->gradient != nullptr)
                layers.push_back(*layer.gradient);
        }
    }
    return layers;
}

void expectNear(doc::Point actual, doc::Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

// Compares a gradient read back with its original, whose stops may be listed in any order. The
// imported stops have to be in ramp order already, since just the expected side is sorted here.
void expectSameStops(const doc::Gradient& actual, const doc::Gradient& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.type, expected.type);
    std::vector<doc::GradientStop> sorted = expected.stops;
    // The sort is stable because two stops at one ramp point make a sharp colour change, and
    // swapping them would turn it round.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.rampPoint < b.rampPoint; });
    // Stops here on a different count, since the loop indexes both lists. It leaves this function
    // alone: the caller still goes on to compare the placement.
    ASSERT_EQ(actual.stops.size(), sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        SCOPED_TRACE("stop " + std::to_string(i));
        EXPECT_NEAR(actual.stops[i].rampPoint, sorted[i].rampPoint, 0.01);
        EXPECT_NEAR(actual.stops[i].midPoint, sorted[i].midPoint, 0.01);
        // Colours are compared after conversion to sRGB, so a grey or CMYK stop may come back as
        // another kind of colour as long as it looks the same.
        const paint::Rgba a = paint::toSrgb(actual.stops[i].color),
                          e = paint::toSrgb(sorted[i].color);
        // One 8-bit step is 1/255, about 0.0039; the extra 1e-6 leaves room for float rounding
        // when the difference is exactly one step.
        EXPECT_NEAR(a.r, e.r, 1.0 / 255 + 1e-6);
        EXPECT_NEAR(a.g, e.g, 1.0 / 255 + 1e-6);
        EXPECT_NEAR(a.b, e.b, 1.0 / 255 + 1e-6);
        EXPECT_NEAR(actual.stops[i].opacity, sorted[i].opacity, 1e-4);
    }
}

// Writes the document as a plain drawing, reads it back and compares the gradient layers one by
// one. Any import warning counts as a failure, even if the gradients match.
void expectSameGradients(const doc::Document& original) {
    auto read = parseSvgDocument(drawnSvg(original), "round-trip.svg");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_THAT(read->warnings, ::testing::IsEmpty()) << testing::joined(read->warnings);
    const auto expected = gradientLayers(original);
    const auto actual = gradientLayers(read->document);
    ASSERT_EQ(actual.size(), expected.size());
    // Without this, a document that paints no gradient would pass with the loop below never
    // entered.
    ASSERT_FALSE(expected.empty());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("gradient layer " + std::to_string(i));
        const GradientPlacement& a = actual[i];
        const GradientPlacement& e = expected[i];
        expectSameStops(*a.gradient, *e.gradient);
        // The kind decides which fields are compared next, so a mismatch ends the comparison
        // instead of checking fields of the wrong kind.
        ASSERT_EQ(a.radial, e.radial);
        if (e.radial) {
            expectNear(a.center, e.center, "centre");
            expectNear(a.focal, e.focal, "focal point");
            EXPECT_NEAR(a.radius, e.radius, 0.01);
        } else {
            expectNear(a.start, e.start, "start");
            expectNear(a.end, e.end, "end");
        }
        for (size_t m = 0; m < 6; ++m)
            EXPECT_NEAR(a.matrix[m], e.matrix[m], 0.01) << "matrix " << m;
    }
}

using nql::testing::boxPath;

// Gradients of every kind the export writes: midpoints off the middle, stops out of order, of
// other colour kinds and translucent, radial hilites, matrices, a negative length, and art-style
// fields placed by the path's bounds.
doc::Document variedDocument() {
    doc::Document document(doc::ColorModel::rgb);
    // Ramp points 0, 100 and 60 are out of order on purpose: expectSameStops sorts them to 0, 60,
    // 100 before comparing. The midpoints 30 and 72.5 differ from the even 50, so a lost midpoint
    // shows.
    const doc::GradientHandle linear =
        document
            .addGradient({"Midpoints & <marks>",
                          doc::GradientType::linear,
                          {{0, 30, doc::RgbColor{0.9f, 0.1f, 0.2f}, 0.5f},
                           {100, 50, doc::RgbColor{0.2f, 0.3f, 0.9f}, 0.25f},
                           {60, 72.5f, doc::GrayColor{0.25f}}}})
            .value();
    const doc::GradientHandle radial =
        document
            .addGradient({"Radial",
                          doc::GradientType::radial,
                          {{0, 50, doc::CmykColor{0.1f, 0.2f, 0.3f, 0.1f}},
                           {40, 20, doc::RgbColor{1, 1, 0}},
                           {100, 50, doc::RgbColor{0, 0.5f, 0}}}})
            .value();

    doc::GradientFill plain = doc::fillOf(linear);
    plain.origin = {-20, 5};
    plain.angle = 30;
    plain.length = 120;
    doc::Path first = boxPath(-20, 0, 100, 60);
    first.style.fill = {true, plain};
    (void)document.addPath(first);

    // An angle beyond a full turn (370 is 10 more than 360) together with a negative length. The
    // matrix is a pure rotation, as 0.8 and 0.6 squared add up to 1, followed by a shift of 12 and
    // -4.
    doc::GradientFill turned = plain;
    turned.angle = 370;
    turned.length = -80;
    turned.matrix = {0.8f, 0.6f, -0.6f, 0.8f, 12, -4};
    doc::Path second = boxPath(0, 70, 50, 120);
    second.style.fill = {true, turned};
    // Fill and stroke both hold gradients, so this one path gives two gradient layers.
    second.style.stroke = {true, plain, 3};
    (void)document.addPath(second);

    doc::GradientFill spot = doc::fillOf(radial);
    spot.origin = {150, 40};
    spot.length = 45;
    spot.angle = 15;  // a radial gradient has no direction of its own
    spot.hiliteAngle = 135;
    spot.hiliteLength = 0.6f;
    // This matrix skews, while the one above rotates and shifts; together they test more than a
    // plain turn of the gradient.
    spot.matrix = {1, 0, 0.5f, 1, 0, 0};
    doc::Path third = boxPath(110, 0, 190, 80);
    third.style.fill = {true, spot};
    (void)document.addPath(third);

    doc::ArtStyle style;
    doc::PaintField under;
    under.color = doc::fillOf(linear);
    under.placement = {0.1f, -0.2f, 0};
    doc::PaintField over;
    over.color = spot;
    over.placement = {0, 0.25f, 30};
    // A field stores its blend mode as a number, unlike a path, whose blendMode is the enum
    // itself.
    over.blend.mode = doc::numberOf(doc::BlendMode::screen);
    over.blend.opacity = 0.75f;
    // The fields are listed top first but painted bottom first, so "under" comes back before
    // "over". With three plain paths ahead of them they become paths 3 and 4 of the import.
    style.fields = {over, under};  // top first
    doc::Path styled = boxPath(200, 0, 260, 90);
    styled.artStyle = document.addArtStyle(style).value();
    (void)document.addPath(styled);
    return document;
}

TEST(RoundTripTest, TheBuiltInDocumentKeepsItsGradients) {
    expectSameGradients(doc::makeDefaultDocument());
}

TEST(RoundTripTest, EveryKindOfGradientPlacementComesBack) {
    // Six layers are compared: one from the first path, two from the second, one from the third
    // and two from the art style.
    expectSameGradients(variedDocument());
}

TEST(RoundTripTest, PathsComeBackAtTheirOwnCoordinates) {
    const doc::Document original = variedDocument();
    auto read = parseSvgDocument(drawnSvg(original), "round-trip.svg");
    ASSERT_TRUE(read);
    const auto paths = testing::pathsOf(read->document);
    // The second path keeps its fill and stroke together; the styled path's two fields come
    // back as two paths.
    ASSERT_EQ(paths.size(), 5u);
    // Segments are compared exactly, without the 0.01 allowed for gradients: an outline must not
    // drift through export and import.
    EXPECT_EQ(paths[0]->segments, original.path(*original.artAt(0))->segments);
    EXPECT_TRUE(paths[0]->closed);
    EXPECT_TRUE(paths[1]->style.fill.on);
    EXPECT_TRUE(paths[1]->style.stroke.on);
    EXPECT_EQ(paths[1]->style.stroke.width, 3);
    // Path 4 is the style's top field. Its blend mode and opacity have become the path's own, as
    // the drawing has no art style to hold them.
    EXPECT_EQ(paths[4]->blendMode, doc::BlendMode::screen);
    EXPECT_EQ(paths[4]->opacity, 0.75f);
}

// Every blend mode is written by its CSS name, as an object's mode and as a field's, and read back
// as the same mode, the last one included.
TEST(RoundTripTest, EveryBlendModeComesBackByName) {
    // Indexed by the mode's number, so the order must follow the numbering, and there must be a
    // name for each number below doc::blendModeCount.
    const char* const names[] = {"normal",     "multiply",   "screen",      "overlay",
                                 "soft-light", "hard-light", "color-dodge", "color-burn",
                                 "darken",     "lighten",    "difference",  "exclusion",
                                 "hue",        "saturation", "color",       "luminosity"};
    for (int32_t mode = 0; mode < doc::blendModeCount; ++mode) {
        SCOPED_TRACE(names[mode]);
        doc::Document original(doc::ColorModel::rgb);
        doc::Path own = nql::testing::filledBox(0, 0, 10, 10, doc::RgbColor{1, 0, 0});
        own.blendMode = *doc::blendModeNumbered(mode);
        ASSERT_TRUE(original.addPath(own));
        doc::ArtStyle style;
        doc::PaintField field;
        field.color = doc::RgbColor{0, 0, 1};
        field.blend.mode = mode;
        style.fields = {field};
        doc::Path styled = nql::testing::boxPath(20, 0, 30, 10);
        styled.artStyle = original.addArtStyle(style).value();
        ASSERT_TRUE(original.addPath(styled));

        const std::string svg = drawnSvg(original);
        // The closing quote is part of the match. Without it "color" would also accept
        // "color-dodge" or "color-burn".
        const std::string written = "mix-blend-mode:" + std::string(names[mode]) + "\"";
        // Counts the declarations and checks the name at each one, so a wrong name is reported
        // even when the count is right.
        const size_t count = [&] {
            size_t n = 0;
            for (size_t at = svg.find("mix-blend-mode:"); at != std::string::npos;
                 at = svg.find("mix-blend-mode:", at + 1)) {
                EXPECT_EQ(svg.compare(at, written.size(), written), 0) << svg.substr(at, 30);
                ++n;
            }
            return n;
        }();
        // Normal is the default and is not written at all; other modes appear twice, once for the
        // path and once for the styled path's field.
        EXPECT_EQ(count, mode == 0 ? 0u : 2u) << svg;
        auto read = parseSvgDocument(svg, "modes.svg");
        ASSERT_TRUE(read) << read.error().message;
        const auto paths = testing::pathsOf(read->document);
        // The style has a single field, so the styled path comes back as one path and the indexes
        // below match the order of adding.
        ASSERT_EQ(paths.size(), 2u) << testing::joined(read->warnings);
        EXPECT_EQ(doc::numberOf(paths[0]->blendMode), mode);
        EXPECT_EQ(doc::numberOf(paths[1]->blendMode), mode);
    }
}

// Hidden art is kept in the file, hidden, and leaves the picture's box to what shows.
TEST(RoundTripTest, HiddenArtComesBackHidden) {
    doc::Document original = doc::makeDefaultDocument();
    doc::Path hidden = *original.path(*original.artAt(0));
    // Handles are moved with their anchor because they hold absolute positions, not offsets from
    // it.
    for (doc::Segment& segment : hidden.segments) {
        segment.p.x += 5000, segment.in.x += 5000, segment.out.x += 5000;
    }
    hidden.hidden = true;
    ASSERT_TRUE(original.addPath(hidden));
    const std::string svg = drawnSvg(original);
    // Cuts out the line with the opening svg tag, which carries the picture's size. It relies on
    // the exporter ending that line with a newline.
    auto svgElement = [](const std::string& text) {
        const size_t start = text.find("<svg");
        return text.substr(start, text.find('\n', start) - start);
    };
    // The second text still holds its kept document, but that lies beyond the line compared, so
    // the difference does not matter.
    EXPECT_EQ(svgElement(svg), svgElement(formatSvg(doc::makeDefaultDocument())))
        << "the hidden path widened the picture";
    auto read = parseSvgDocument(svg, "hidden.svg");
    ASSERT_TRUE(read);
    const auto paths = testing::pathsOf(read->document);
    // Three paths of the built-in document and the hidden one, which was added last and so comes
    // back at index 3.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_FALSE(paths[0]->hidden);
    EXPECT_TRUE(paths[3]->hidden);
    EXPECT_EQ(paths[3]->segments, hidden.segments);
}

}  // namespace
}  // namespace nql::io
