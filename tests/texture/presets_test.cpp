// The presets popup: every preset is the reset values plus its own fields, keeps the page, the
// view zoom and the dialog's place, turns "Preview" on and ends in the page refresh.
#include <gtest/gtest.h>

#include <functional>

#include "tests/texture/dialog_user.h"

namespace nql::testing {
namespace {

// The tests with this source leave it as the current fill, so a preview finds its gradient there
// and records it as the last one used.
const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// The text has to match the popup entry exactly, leading space included. The function writes a
// preset's own fields over a copy of the reset values, so an empty one stands for the plain reset.
struct Preset {
    const char* text;
    std::function<void(TextureParams&)> fields;
};

// The order counts: an index here is also the popup's entry number and the value stored in the
// block's preset field. An entry put in the middle would shift the numbers written out in the
// tests below, such as 7 for " Overlay" and 12 for " Zoom 10".
const Preset kPresets[] = {
    {" Reset", [](TextureParams&) {}},
    {" 20 grid", [](TextureParams& p) { p.lines1 = p.lines2 = 20; }},
    {" Hilite Axis",
     [](TextureParams& p) {
         p.hiliteAngle1 = 180;
         p.hiliteAmount1 = 90;
         p.hiliteAngle2 = 0;
         p.hiliteAmount2 = 90;
         p.gradientType1 = p.gradientType2 = 2;
         p.lines1 = p.lines2 = 10;
     }},
    {" Sharp Grid",
     [](TextureParams& p) {
         p.lines1 = p.lines2 = 10;
         p.midpoint1 = p.midpoint2 = 13;
     }},
    {" Reverse Grid",
     [](TextureParams& p) {
         p.lines1 = p.lines2 = 10;
         p.midpoint1 = p.midpoint2 = 13;
         p.blendMode = 10;
         p.fadeCenter1 = p.fadeCenter2 = 50;
     }},
    {" Jitter", [](TextureParams& p) { p.stopJitter1 = p.stopJitter2 = 100; }},
    {" Radial shift",
     [](TextureParams& p) {
         p.originX1 = -40;
         p.gradientType1 = p.gradientType2 = 2;
     }},
    {" Overlay",
     [](TextureParams& p) {
         p.lines1 = p.lines2 = 20;
         p.overlay1 = p.overlay2 = 1;
         p.overlay1ParamA = 2;
         p.overlay1ParamB = 2;
         p.overlay2ParamA = 1;
         p.overlay2ParamB = 2;
     }},
    {" 20 screen grid",
     [](TextureParams& p) {
         p.blendMode = 2;
         p.lines1 = p.lines2 = 20;
     }},
    {" Skip pattern",
     [](TextureParams& p) {
         p.lines1 = p.lines2 = 20;
         p.skip1 = 2;
         p.skip2 = 1;
         p.create1 = 1;
         p.create2 = 2;
     }},
    {" Difference RGB", [](TextureParams& p) { p.blendMode = 10; }},
    {" Exclusion RGB Interpolate",
     [](TextureParams& p) {
         p.blendMode = 11;
         p.combine = 3;
     }},
    {" Zoom 10",
     [](TextureParams& p) {
         p.zoom1 = p.zoom2 = 80;
         p.lines1 = p.lines2 = 10;
     }},
};

TEST(Presets, EachWritesTheResetValuesAndItsOwnFieldsOverEverySetting) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    // This is a copy, taken while the block still holds its first-use values. Taken after the next
    // line it would hold the unusual settings and could not show what a reset writes.
    const TextureParams defaults = rig.params();
    useUnusualSettings(rig.params());
    playDialog(rig, [&](DialogUser& user) {
        for (size_t id = 0; id < std::size(kPresets); ++id) {
            SCOPED_TRACE(kPresets[id].text);
            ASSERT_EQ(user.item(87).entries.at(id).text, kPresets[id].text);
            // Set again in each round, because the preset before has put the block back near the
            // defaults, where a field the next one fails to write would go unnoticed.
            useUnusualSettings(user.params());
            const TextureParams before = user.params();

            user.choose(87, id);

            TextureParams expected = defaults;
            kPresets[id].fields(expected);
            expected.preset = static_cast<int32_t>(id);
            // Kept by the reset.
            expected.activePage = before.activePage;
            expected.viewZoom = before.viewZoom;
            // The refresh's read-back and the preview it built ("Preview" is on again).
            expected.finalRun = 0;
            expected.previewBuilt = 1;
            // The rebuilt preview took its colours from the current fill, which the session set to
            // its source gradient.
            expected.lastGradient = GradientRef{rig.source.value};
            // The place comes from the open dialog, since the refresh stores the real bounds and
            // not the reset ones.
            expected.dialogLeft = user.dialog.bounds.left;
            expected.dialogTop = user.dialog.bounds.top;
            expected.dialogRight = user.dialog.bounds.right;
            expected.dialogBottom = user.dialog.bounds.bottom;
            expected.dialogBoundsValid = 1;
            expectSameBlock(user.params(), expected);
            EXPECT_TRUE(user.item(3).state);
            // There is still one shape however many presets came before, so each refresh replaces
            // the last preview and does not add to it.
            EXPECT_EQ(rig.document().artCount(), 1u);
        }
    });
    // The loop ends with index 12, and the block keeps it after the dialog has closed.
    EXPECT_EQ(rig.params().preset, 12);  // and shown selected when the dialog opens again
    playDialog(rig, [&](DialogUser& user) { EXPECT_EQ(user.selectedText(87), " Zoom 10"); });
}

TEST(Presets, ResetKeepsThePageAndTheViewZoomAndTurnsPreviewOn) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    useUnusualSettings(rig.params());  // page 5, view zoom 250, "Preview" off
    playDialog(rig, [&](DialogUser& user) {
        // Counted after the dialog is open, so that the preview made on opening is not taken for
        // the refresh's own.
        const int redraws = rig.session.redrawCount();
        user.choose(87, 0);
        EXPECT_EQ(user.params().activePage, 5);
        EXPECT_TRUE(user.item(80).visible);
        // Spin edit 8 belongs to another page, so it stays hidden although the reset has just
        // changed its value.
        EXPECT_FALSE(user.item(8).visible);
        EXPECT_EQ(user.item(135).font, kEmphasisedFont);
        EXPECT_EQ(user.params().viewZoom, 250);
        EXPECT_EQ(user.item(39).number.value, 250);
        EXPECT_EQ(user.params().preview, 1);
        EXPECT_TRUE(user.item(3).state);
        EXPECT_EQ(rig.session.redrawCount(), redraws + 1);
        // The controls show the reset values.
        EXPECT_EQ(user.item(8).number.value, 6);
        EXPECT_EQ(user.selectedText(80), " Multiply (blend of gradient 1 2)");
        EXPECT_FALSE(user.item(50).state);
    });
}

TEST(Presets, OverlayEnablesTheOverlaySpinEditsThroughTheRefresh) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(rig, [&](DialogUser& user) {
        user.choose(87, 7);
        EXPECT_EQ(user.selectedText(89), " Black");
        EXPECT_EQ(user.selectedText(90), " Black");
        for (int32_t id : {40, 41, 42, 43}) EXPECT_TRUE(user.item(id).enabled) << id;
        // The two expected values differ, 2 and 1, so a mix-up of the first and second overlay's
        // settings would show here.
        EXPECT_EQ(user.item(40).number.value, 2);
        EXPECT_EQ(user.item(42).number.value, 1);
        // Going back to the reset checks the other direction: the refresh must also disable what
        // it enabled before.
        user.choose(87, 0);
        for (int32_t id : {40, 41, 42, 43}) EXPECT_FALSE(user.item(id).enabled) << id;
    });
}

}  // namespace
}  // namespace nql::testing
