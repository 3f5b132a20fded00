// One generator run: the shape, the stacking of the paint fields, their "Mode" and "Opacity"
// entries, the random fill settings, the named style and the symbol.
#include <gtest/gtest.h>

#include "host/document/shapes.h"
#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

const std::vector<doc::GradientStop> kGraySource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// Two-stop line gradients whose end stops the chance leaves alone: two draws per gradient.
void useTwoStopGradients(TextureParams& p) {
    // One line gives a gradient its two end stops and no pairs between them. With the random
    // creation off those stops are not jittered, so a run with two such gradients takes four
    // draws, the count passed to most runs below.
    p.lines1 = p.lines2 = 1;
    p.randomCreate1 = p.randomCreate2 = 0;
}

// Entries 2 and 3 are polygons sized by the width alone, while the stars use both measures.
// Entries 4 and 9 have one point fewer than their number, 3 and 8, but entry 10 has 12. The
// neighbours 11 and -1 check both ends of the range and must fall back to the rectangle.
TEST(Shape, FollowsThePopupAndTakesARectangleForEntriesItDoesNotOffer) {
    const doc::Point centre{10, -20};
    struct Case {
        int32_t shape;
        std::vector<doc::Segment> outline;
    };
    const Case cases[] = {
        {0, doc::rectangleOutline(centre, 300, 100)},
        {1, doc::ovalOutline(centre, 300, 100)},
        {2, doc::regularPolygonOutline(3, centre, 300)},
        {3, doc::regularPolygonOutline(6, centre, 300)},
        {4, doc::starOutline(3, centre, 300, 100)},
        {9, doc::starOutline(8, centre, 300, 100)},
        {10, doc::starOutline(12, centre, 300, 100)},
        {11, doc::rectangleOutline(centre, 300, 100)},
        {-1, doc::rectangleOutline(centre, 300, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        TextureSession rig(doc::ColorModel::gray, kGraySource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.shape = c.shape;
        p.width = 300;
        p.height = 100;
        // The offsets place the centre itself, so the expected outlines are built around the same
        // point.
        p.offsetX = centre.x;
        p.offsetY = centre.y;
        // The session also checks that exactly these four draws are used, so a shape that took a
        // random number of its own would fail here.
        rig.go(std::vector<float>(4, 0.5f));
        ASSERT_EQ(rig.document().artCount(), 1u);
        EXPECT_EQ(rig.lastArt()->segments, c.outline);
        EXPECT_TRUE(rig.lastArt()->closed);
        EXPECT_EQ(rig.styleOfShape(), rig.weftblendStyle());
    }
}

// One run of the overlay fill: its popup entry, the random numbers it should use, and the colour
// and mode that should come out.
struct OverlayFillCase {
    const char* name;
    doc::ColorModel model;
    int32_t fillOverlay;
    std::vector<float> draws;  // the colour's channels, then the mode when it is drawn
    doc::Color colour;
    int32_t mode;
};

// The drawn modes in the table fit 1 + trunc(20 x draw), with a result above 15 turned into 1. A
// draw of 0.3 gives 7 and 0.5 gives 11, while 0.8 gives 17 and so ends as 1. A draw of 0 gives 1,
// which is why the mode is never normal.
TEST(OverlayFill, LiesBetweenStrokeAndGradientOneInTheDocumentsColourModel) {
    const OverlayFillCase cases[] = {
        {"multiply, three-colour",
         doc::ColorModel::rgb,
         5,
         {0.1f, 0.2f, 0.3f},
         doc::RgbColor{0.1f, 0.2f, 0.3f},
         5},
        {"normal, gray", doc::ColorModel::gray, 0, {0.4f}, doc::GrayColor{0.4f}, 0},
        {"luminosity, four-colour without black",
         doc::ColorModel::cmyk,
         15,
         {0.1f, 0.2f, 0.3f},
         doc::CmykColor{0.1f, 0.2f, 0.3f, 0},
         15},
        {"randomised",
         doc::ColorModel::rgb,
         16,
         {0.1f, 0.2f, 0.3f, 0.3f},
         doc::RgbColor{0.1f, 0.2f, 0.3f},
         7},
        {"randomised above 15 becomes multiply",
         doc::ColorModel::rgb,
         16,
         {0.1f, 0.2f, 0.3f, 0.8f},
         doc::RgbColor{0.1f, 0.2f, 0.3f},
         1},
        {"randomised never normal",
         doc::ColorModel::rgb,
         16,
         {0.1f, 0.2f, 0.3f, 0.0f},
         doc::RgbColor{0.1f, 0.2f, 0.3f},
         1},
        {"18 is drawn like 16",
         doc::ColorModel::rgb,
         18,
         {0.1f, 0.2f, 0.3f, 0.5f},
         doc::RgbColor{0.1f, 0.2f, 0.3f},
         11},
        {"a negative entry is drawn too",
         doc::ColorModel::rgb,
         -2,
         {0.1f, 0.2f, 0.3f, 0.05f},
         doc::RgbColor{0.1f, 0.2f, 0.3f},
         2},
    };
    for (const OverlayFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(c.model, kGraySource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.fillOverlay = c.fillOverlay;
        // An origin other than 0 makes the placement test meaningful, since the overlay has to
        // share it with gradient 1.
        p.originX1 = 40;
        // The order of the draws is part of the check: two for gradient 1, then the overlay's
        // colour and any mode, then two for gradient 2. The overlay lies below gradient 1 in the
        // style but draws its numbers after it.
        std::vector<float> draws = {0.5f, 0.5f};
        append(draws, c.draws);
        append(draws, {0.5f, 0.5f});
        rig.go(draws);

        const doc::ArtStyle* style = rig.styleOfShape();
        ASSERT_NE(style, nullptr);
        // The stroke, the overlay and the two gradients make four fields.
        ASSERT_EQ(style->fields.size(), 4u);
        EXPECT_EQ(style->fields[0].type, doc::PaintFieldType::stroke);
        const doc::PaintField& overlay = style->fields[1];
        EXPECT_EQ(overlay.type, doc::PaintFieldType::fill);
        EXPECT_EQ(overlay.color, c.colour);
        EXPECT_EQ(overlay.blend.mode, c.mode);
        EXPECT_EQ(overlay.blend.opacity, std::nullopt);
        // Gradient 1's placement: origin 0.4, the current style's length.
        EXPECT_EQ(overlay.placement, (doc::FillPlacement{40 * 0.01f, 0, 200}));
        // The helper finds gradient 1 at index 2 here, because fillOverlay is not 17.
        EXPECT_EQ(rig.gradient1Field().placement, overlay.placement);
    }
}

TEST(OverlayFill, NoneFor17GradientOneFollowsTheStroke) {
    TextureSession rig(doc::ColorModel::rgb, kGraySource);
    TextureParams& p = rig.params();
    useTwoStopGradients(p);
    // This relies on the first-use value, so it is checked first: with another default the field
    // counts below would fail for a reason that is hard to see.
    ASSERT_EQ(p.fillOverlay, 17);
    rig.go(std::vector<float>(4, 0.5f));
    const doc::ArtStyle* style = rig.styleOfShape();
    ASSERT_EQ(style->fields.size(), 3u);
    EXPECT_EQ(style->fields[0].type, doc::PaintFieldType::stroke);
    EXPECT_TRUE(std::holds_alternative<doc::GradientFill>(style->fields[1].color));
    EXPECT_TRUE(std::holds_alternative<doc::GradientFill>(style->fields[2].color));
}

// With three repeats there are four gradient fields. Each repeat writes its mode to the field
// already there and then adds its own, so the first three have a mode and the last has none. With
// no repeats gradient 1 stands alone without a mode, and a negative count behaves the same.
TEST(FillRepeats, EachModeGoesToTheFieldBeforeItsRepeat) {
    struct Case {
        const char* name;
        int32_t blendMode, repeats;
        std::vector<float> modeDraws;  // one per repeat when drawn
        std::vector<int32_t> modes;    // gradient 1, then the gradient-2 fills; -1: none
    };
    const Case cases[] = {
        {"multiply, three repeats", 1, 3, {}, {1, 1, 1, -1}},
        {"normal is written too", 0, 2, {}, {0, 0, -1}},
        {"randomised per repeat", 16, 3, {0.5f, 0.3f, 0.99f}, {11, 7, 1, -1}},
        {"no repeats: no mode at all", 1, 0, {}, {-1}},
        {"negative repeats: none either", 1, -3, {}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::gray, kGraySource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.blendMode = c.blendMode;
        p.fillRepeats = c.repeats;
        std::vector<float> draws = {0.5f, 0.5f};
        // Each repeat takes two draws for its gradient and then one for the mode when that is
        // random. A negative count leaves the loop at once, so the run has just the two draws of
        // gradient 1.
        for (int i = 0; i < c.repeats; ++i) {
            append(draws, {0.5f, 0.5f});
            if (!c.modeDraws.empty()) draws.push_back(c.modeDraws[i]);
        }
        rig.go(draws);

        // Gradient 1 goes first, so index i of this list matches index i of the expected modes.
        std::vector<const doc::PaintField*> gradientFields = {&rig.gradient1Field()};
        for (const doc::PaintField* field : rig.gradient2Fields()) gradientFields.push_back(field);
        ASSERT_EQ(gradientFields.size(), c.modes.size());
        for (size_t i = 0; i < c.modes.size(); ++i) {
            // The -1 in the table becomes an empty optional, because a mode that was never written
            // differs from normal, which is a written 0.
            const std::optional<int32_t> expected =
                c.modes[i] < 0 ? std::nullopt : std::optional<int32_t>(c.modes[i]);
            EXPECT_EQ(gradientFields[i]->blend.mode, expected) << "field " << i;
        }
        // Every repeat has a gradient of its own.
        for (size_t i = 1; i < gradientFields.size(); ++i) {
            // Repeats that shared one gradient would all show the same colours, so neighbours must
            // have different handles.
            EXPECT_NE(rig.gradientFillOf(*gradientFields[i]).gradient,
                      rig.gradientFillOf(*gradientFields[i - 1]).gradient);
        }
    }
}

// Both line counts are drawn before either gradient. Each gradient then draws its stops, its
// angle, length, hilite angle and hilite length, and last its opacity. The draws differ within
// each group, so two settings drawn in the wrong order give wrong values below.
TEST(RandomSettings, AreDrawnInTheirOrderForBothGradients) {
    TextureSession rig(doc::ColorModel::gray, kGraySource);
    TextureParams& p = rig.params();
    p.randomLines1 = p.randomLines2 = 1;
    p.randomAngle1 = p.randomLength1 = p.randomHilite1 = p.randomOpacity1 = 1;
    p.randomAngle2 = p.randomLength2 = p.randomHilite2 = p.randomOpacity2 = 1;
    p.angle1 = 40;
    p.length1 = 200;  // 2
    p.hiliteAngle1 = 60;
    p.hiliteAmount1 = 50;  // 0.5
    p.angle2 = 80;
    p.length2 = 400;
    p.hiliteAngle2 = -30;
    p.hiliteAmount2 = 20;
    p.originX2 = -50;
    p.originY2 = 25;
    // Stop counts: 2 x trunc(0.5 x 6) = 6, then max(2, 2 x trunc(0.1 x 6)) = 2.
    std::vector<float> draws = {0.5f, 0.1f};
    // Six stops are the two ends and two passes of two stops each; the gray source has one channel
    // to jitter.
    append(draws, lineDraws(1, 2));
    append(draws, {0.5f, 0.25f, 0.75f, 0.1f});  // angle, length, hilite angle, hilite length
    draws.push_back(0.3f);                      // opacity 1
    // The second count came out as 2, so this gradient has its ends and no passes.
    append(draws, lineDraws(1, 0));
    append(draws, {0.25f, 0.5f, 1.0f, 0.5f});
    draws.push_back(0.6f);  // opacity 2
    rig.go(draws);

    const doc::PaintField& field1 = rig.gradient1Field();
    EXPECT_EQ(rig.gradientOf(field1).stops.size(), 6u);
    const doc::GradientFill& fill1 = rig.gradientFillOf(field1);
    // Each setting is the upper limit its draw is multiplied by: 0.5 x 40 gives 20, and 0.75 x 60
    // gives the hilite angle 45.
    EXPECT_FLOAT_EQ(fill1.angle, 20);
    EXPECT_FLOAT_EQ(fill1.hiliteAngle, 45);
    EXPECT_FLOAT_EQ(fill1.hiliteLength, 0.05f);
    // The drawn length is added to the 200 of the current fill and does not replace it: 0.25 x 2
    // is 0.5, which makes 200.5.
    EXPECT_FLOAT_EQ(field1.placement.length, 200.5f);
    EXPECT_EQ(field1.blend.opacity, 0.3f);

    ASSERT_EQ(rig.gradient2Fields().size(), 1u);
    const doc::PaintField& field2 = *rig.gradient2Fields()[0];
    EXPECT_EQ(rig.gradientOf(field2).stops.size(), 2u);
    const doc::GradientFill& fill2 = rig.gradientFillOf(field2);
    EXPECT_FLOAT_EQ(fill2.angle, 20);
    // A negative limit keeps its sign, and a draw of 1 gives the whole of it.
    EXPECT_FLOAT_EQ(fill2.hiliteAngle, -30);
    EXPECT_FLOAT_EQ(fill2.hiliteLength, 0.1f);
    // The origin is not drawn but converted from percent, and the length is 200 + 0.5 x 4.
    EXPECT_EQ(field2.placement, (doc::FillPlacement{-50 * 0.01f, 25 * 0.01f, 202}));
    EXPECT_EQ(field2.blend.opacity, 0.6f);
}

// Giving up the name must not take the style off the shape: with the option on, the lookup by name
// finds nothing while the shape still shows all three fields. The " Empty style" has to be gone in
// both cases.
TEST(NamedStyle, StaysNamedUnlessNoPermanentStyleIsOn) {
    for (int32_t noPermanent : {0, 1}) {
        SCOPED_TRACE(noPermanent);
        TextureSession rig(doc::ColorModel::gray, kGraySource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.noPermanentStyle = noPermanent;
        rig.go(std::vector<float>(4, 0.5f));
        const doc::ArtStyle* shown = rig.styleOfShape();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->fields.size(), 3u);
        EXPECT_EQ(rig.weftblendStyle() != nullptr, noPermanent == 0);
        EXPECT_FALSE(rig.document().findNamedStyle(" Empty style"));
        EXPECT_EQ(rig.params().lastGradient.id, rig.source.value);
    }
}

TEST(NamedStyle, ASecondCallGetsAUniqueName) {
    TextureSession rig(doc::ColorModel::gray, kGraySource);
    useTwoStopGradients(rig.params());
    rig.go(std::vector<float>(4, 0.5f));
    // Without this commit the second run would find the transaction still open and would belong to
    // the same call, not to a new one.
    ASSERT_TRUE(rig.document().commitTransaction().ok());
    rig.go(std::vector<float>(4, 0.5f));
    EXPECT_TRUE(rig.document().findNamedStyle(" Weftblend Style"));
    EXPECT_TRUE(rig.document().findNamedStyle(" Weftblend Style 2"));
    EXPECT_EQ(rig.document().artCount(), 2u);
}

TEST(Symbols, AddToSymbolsMakesOneFromTheShapeWhichStays) {
    for (int32_t addToSymbols : {0, 1}) {
        SCOPED_TRACE(addToSymbols);
        TextureSession rig(doc::ColorModel::gray, kGraySource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.addToSymbols = addToSymbols;
        rig.go(std::vector<float>(4, 0.5f));
        ASSERT_EQ(rig.document().artCount(), 1u);
        // The flag is 0 or 1, so it doubles as the number of symbols expected.
        ASSERT_EQ(rig.document().symbolCount(), static_cast<size_t>(addToSymbols));
        if (addToSymbols) {
            const doc::Symbol* symbol = rig.document().symbol(*rig.document().symbolAt(0));
            // The symbol has the same outline and style as the shape, which is still in the
            // document.
            EXPECT_EQ(symbol->art.segments, rig.lastArt()->segments);
            EXPECT_EQ(symbol->art.artStyle, rig.lastArt()->artStyle);
        }
    }
}

// Each case makes one host call fail and then checks how far the run got. The number of draws
// fixes the point where it stopped, as the session compares it with the draws really made. What
// was built before the failure stays, so a gradient whose stops could not be finished still counts
// as made.
TEST(HostFailures, EndTheRunAtTheFirstFailingTestedCall) {
    struct Case {
        host::FaultName operation;
        int nth;
        std::vector<float> draws;  // made before the failure
        size_t gradientsMade;
        bool shapeStyled;  // the shape has the finished style
    };
    // Gradient 1 has four positions, the source gray: each jittered stop two draws.
    const Case cases[] = {
        {"AI Undo Suite.undoFilterChanges", 0, {}, 0, false},
        {"AI Art Style Suite.releaseNamedStyle", 1, {}, 0, false},
        {"AI Gradient Suite.countStops", 0, {}, 0, false},
        {"AI Gradient Suite.newGradient", 0, {}, 0, false},
        {"AI Gradient Suite.setStop", 2, {0.5f, 0.25f, 0, 0.5f, 0.25f, 0}, 1, false},
        {"AI Gradient Suite.insertStop",
         1,
         {0.5f, 0.25f, 0, 0.5f, 0.25f, 0, 0.5f, 0.25f, 0},
         1,
         false},
        {"AI Gradient Suite.setGradientType", 0, lineDraws(1, 1), 1, false},
        {"AI Art Style Suite.releaseNamedStyle", 2,
         [] {
             // This failure comes after both gradients are complete, so the draws are those of a
             // whole run: 11 for the four stops of gradient 1 and 6 for the two of gradient 2.
             std::vector<float> d = lineDraws(1, 1);
             append(d, lineDraws(1, 0));
             return d;
         }(),
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation.text() + " #" + std::to_string(c.nth));
        TextureSession rig(doc::ColorModel::gray, kGraySource);
        TextureParams& p = rig.params();
        p.lines1 = 2;
        p.lines2 = 1;
        p.gradientType1 = 2;
        p.noPermanentStyle = 1;
        // Armed after params(), because the first use of that opens a dialog and builds a preview,
        // whose host calls could otherwise meet the fault before the run does.
        rig.session.faults().arm(c.operation, kBadParameterCode, c.nth);
        rig.go(c.draws);  // "AI Go" answers 0 whatever the run returned
        // The 1 is the source gradient, which the session added itself.
        EXPECT_EQ(rig.document().gradientCount(), 1 + c.gradientsMade);
        EXPECT_EQ(rig.params().lastGradient.id, 0u);  // the run never got to its end
        // A style alone is not proof enough; the finished one is known by its three fields, the
        // stroke and the two gradients.
        const bool styled = rig.styleOfShape() != nullptr && rig.styleOfShape()->fields.size() == 3;
        EXPECT_EQ(styled, c.shapeStyled);
        EXPECT_EQ(rig.errorsShown(), 0u);
    }
}

}  // namespace
}  // namespace nql::testing
