// "Tumble" resets most texture settings and randomises a broad selection of them; "Tweak"
// randomises only the geometry of the two line gradients. The size, shape, link, gradient types,
// "[R]" boxes, preview, view zoom, page and preset stay as they are in both.
#include "shell/dialog_failure.h"
#include "shell/random_settings.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"

namespace {

// Popup entries count from 0, so each limit is one less than the count passed with it to
// drawWhole: 16 goes with 17, 21 with 22. When a popup gains an entry, change both numbers.
constexpr int32_t kLastBlendMode = 16;  // " Randomised"
constexpr int32_t kLastStopsMode = 9;
constexpr int32_t kLastCombine = 10;
constexpr int32_t kLastOverlay = 21;
constexpr int32_t kLastFillOverlay = 17;  // " No randomized fill applied"

// Most draws in drawTumble are conditional, so without this reset a skipped one would leave the
// value of an earlier Tumble in place. The values repeat those of applyResettableDefaults and must
// be kept in step by hand; that function can't be called here because it would also overwrite the
// size, shape, link and "[R]" boxes.
void resetForTumble(TextureParams& p) {
    p.fillRepeats = 1;
    p.lines1 = 6;
    p.lines2 = 6;
    p.minStop1 = 0;
    p.minStop2 = 0;
    p.maxStop1 = 100;
    p.maxStop2 = 100;
    p.angle1 = 0;
    p.angle2 = 90;
    p.length1 = 0;
    p.originX1 = 0;
    p.originY1 = 0;
    p.length2 = 0;
    p.originX2 = 0;
    p.originY2 = 0;
    p.stopJitter1 = 0;
    p.stopJitter2 = 0;
    p.midpoint1 = 50;
    p.midpoint2 = 50;
    p.skip1 = 0;
    p.skip2 = 0;
    p.create1 = 1;
    p.create2 = 1;
    p.hiliteAngle1 = 0;
    p.hiliteAmount1 = 0;
    p.hiliteAngle2 = 0;
    p.hiliteAmount2 = 0;
    p.blendMode = 1;
    p.stopsMode = 0;
    p.combine = 0;
    p.fillOverlay = kLastFillOverlay;
    p.overlay1 = 0;
    p.overlay2 = 0;
    p.overlay1ParamA = 0;
    p.overlay1ParamB = 0;
    p.overlay2ParamA = 0;
    p.overlay2ParamB = 0;
    p.randomCreate1 = 100;
    p.randomCreate2 = 100;
    p.zoom1 = 100;
    p.zoom2 = 100;
    p.fadeCenter1 = -1;
    p.fadeCenter2 = -1;
    p.useOriginal1 = 0;
    p.useOriginal2 = 0;
    p.previewBuilt = 0;
}

// One test covers both coordinates, so they change together or not at all. When it fails they keep
// what they held: 0 after Tumble's reset, the current setting under Tweak.
void drawOrigin1(TextureParams& p) {
    if (drawAbove(70)) {
        p.originX1 = drawSpread(200);
        p.originY1 = drawSpread(200);
    }
}

void drawOrigin2(TextureParams& p) {
    if (drawAbove(70)) {
        p.originX2 = drawSpread(200);
        p.originY2 = drawSpread(200);
    }
}

// Angle and amount also share one test, so a new angle comes with a newly drawn amount.
void drawHilite1(TextureParams& p) {
    if (drawAbove(70)) {
        p.hiliteAngle1 = drawScaled(360);
        p.hiliteAmount1 = drawScaled(100);
    }
}

void drawHilite2(TextureParams& p) {
    if (drawAbove(70)) {
        p.hiliteAngle2 = drawScaled(360);
        p.hiliteAmount2 = drawScaled(100);
    }
}

// Expects resetForTumble to have run, since every draw that is skipped relies on the default
// already in the block.
void drawTumble(TextureParams& p) {
    if (drawAbove(80)) p.fillRepeats = drawCount(3);
    // This test doesn't depend on the one above, and a count drawn here replaces the one drawn
    // there.
    if (drawAbove(95)) p.fillRepeats = drawCount(7);

    p.lines1 = drawCount(25);
    if (drawAbove(80)) {
        p.minStop1 = drawScaled(100);
        p.maxStop1 = drawFrom(30, 70);
    }
    p.angle1 = drawScaled(360);
    p.length1 = drawScaled(700);
    drawOrigin1(p);
    if (drawAbove(50)) p.stopJitter1 = drawSpread(300);
    if (drawAbove(80)) p.midpoint1 = drawScaled(100);
    if (drawAbove(80)) {
        p.skip1 = drawWhole(5);
        p.create1 = drawCount(5);
    }
    drawHilite1(p);

    p.lines2 = drawCount(25);
    if (drawAbove(80)) {
        p.minStop2 = drawScaled(100);
        p.maxStop2 = drawFrom(30, 70);
    }
    if (drawAbove(50)) p.stopJitter2 = drawSpread(300);
    p.angle2 = drawScaled(360);
    p.length2 = drawScaled(700);
    drawOrigin2(p);
    if (drawAbove(80)) p.midpoint2 = drawScaled(100);
    if (drawAbove(80)) {
        p.skip2 = drawWhole(5);
        p.create2 = drawCount(5);
    }
    drawHilite2(p);

    // Both gradients get a fade centre or both stay at -1, the value for no fade.
    if (drawAbove(70)) {
        p.fadeCenter1 = drawScaled(100);
        p.fadeCenter2 = drawScaled(100);
    }
    // A draw of exactly 1 must not reach past the last entry of its popup.
    if (drawAbove(50)) p.blendMode = drawWhole(17, kLastBlendMode);
    if (drawAbove(60)) p.stopsMode = drawWhole(10, kLastStopsMode);
    if (drawAbove(70)) p.combine = drawWhole(11, kLastCombine);
    if (drawAbove(70)) {
        p.overlay1 = drawWhole(22, kLastOverlay);
        p.overlay2 = drawWhole(22, kLastOverlay);
        // Entry 0 gets no parameters: they stay at the 0 set by the reset. The two overlays are
        // checked separately, as one may draw 0 and the other not.
        if (p.overlay1 > 0) {
            p.overlay1ParamA = drawWhole(5);
            p.overlay1ParamB = drawWhole(5);
        }
        if (p.overlay2 > 0) {
            p.overlay2ParamA = drawWhole(5);
            p.overlay2ParamB = drawWhole(5);
        }
    }
    // The draw can itself land on 17, so passing the test doesn't guarantee an overlay fill.
    if (drawAbove(60)) p.fillOverlay = drawWhole(18, kLastFillOverlay);
    if (drawAbove(80)) p.randomCreate1 = drawScaled(100);
    if (drawAbove(80)) p.randomCreate2 = drawScaled(100);
    if (drawAbove(80)) p.zoom1 = drawFrom(20, 80);
    if (drawAbove(80)) p.zoom2 = drawFrom(20, 80);
    // These flags are only ever raised here; the reset supplies the 0.
    if (drawAbove(85)) p.useOriginal1 = 1;
    if (drawAbove(85)) p.useOriginal2 = 1;
}

// Works on the current settings without a reset. Line counts, angles and lengths are replaced on
// each call, while origins and highlights may survive: an originX1 of 40 stays 40 when its test
// fails.
void drawTweak(TextureParams& p) {
    p.lines1 = drawCount(25);
    p.angle1 = drawScaled(360);
    p.length1 = drawScaled(700);
    drawOrigin1(p);
    drawHilite1(p);
    p.lines2 = drawCount(25);
    p.angle2 = drawScaled(360);
    p.length2 = drawScaled(700);
    drawOrigin2(p);
    drawHilite2(p);
}

}  // namespace

// Nothing is changed unless default handling succeeds and the dialog has a block. The block is
// then edited in place, and the controls are written only after the last draw, so that they show
// the final values.
void onTumble(ItemRef item, NotifierRef notifier) {
    if (!handleByDefault(item, notifier)) return;
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    TextureParams& p = *block;
    resetForTumble(p);
    drawTumble(p);
    writeParamsToControls(dialog, p);
    refreshActivePage(dialog, p);
}

void onTweak(ItemRef item, NotifierRef notifier) {
    if (!handleByDefault(item, notifier)) return;
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    TextureParams& p = *block;
    // Tweak doesn't go through resetForTumble, so it has to clear this flag itself.
    p.previewBuilt = 0;
    drawTweak(p);
    writeParamsToControls(dialog, p);
    refreshActivePage(dialog, p);
}
