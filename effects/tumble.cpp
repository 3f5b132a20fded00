// "Tumble": a smaller reset, then a chance-driven randomisation of most settings, shown in the
// controls (which clamp what they cannot show) and previewed once.
#include "effects/dialog_procs.h"
#include "shell/dialog_failure.h"
#include "shell/random_settings.h"
#include "shell/suites.h"

namespace {

// A step with chance `percent`: a new draw, kept when its hundredfold strictly passes the rest.
bool chance(float percent) {
    return drawAbove(100.0f - percent);
}

// Leaves the fourth "Invert" value and its check box, the matrix, the page 4 and 5 settings,
// the stops popup, "Preview" and the page alone.
void applyTumbleReset(EffectsParams& p, const ColorModelValues& color) {
    p.effect = kEffectAverage;
    p.angle = 0.0f;
    p.length = 200.0f;
    p.originH = 0.0f;
    p.originV = 0.0f;
    p.applyAngle = 0;
    p.applyLength = 0;
    p.jitter = 0.0f;
    p.midpointBlur = 50.0f;
    p.applyMidpointBlur = 1;
    p.applyHilite = 0;
    p.hiliteAngle = 0.0f;
    p.hiliteLength = 0.0f;
    p.skipCount = 0;
    p.createCount = 1;
    p.randomApply = 100.0f;
    p.interpolate = -1.0f;
    p.averagePreset = 0;
    for (float& value : p.colorsValue) value = 0.0f;
    p.colorsWrap = 0;
    p.colorsRandom = 0;
    for (int k = 0; k < 3; ++k) {
        p.invertValue[k] = color.scale;
        p.invertChannel[k] = 1;
    }
    p.lightPercent = 100.0f;
    p.lineCount = 10;
    p.minimumStop = 0.0f;
    p.maximumStop = 100.0f;
    p.lineZoom = 100.0f;
    p.fade = -1.0f;
    p.maxStops = 10;
    p.colorSpread = 1000.0f;
    p.rampGap = 10.0f;
    for (int k = 0; k < 4; ++k) {
        p.replaceValue[k] = color.value;
        p.replaceChannel[k] = 0;
    }
    p.addToValue = 0.0f;
    p.replaceWrap = 0;
    p.shiftStops = 5.0f;
    p.previewBuilt = 0;
}

// Every draw in its order; a value out of a control's range is left for the control to clamp.
void drawTumble(EffectsParams& p, const ColorModelValues& color) {
    p.effect = drawWhole(11.0f, kEffectCount - 1);
    if (chance(70)) {
        p.angle = drawScaled(360.0f);
        p.applyAngle = 1;
    }
    if (chance(70)) {
        p.length = drawScaled(500.0f);
        p.applyLength = 1;
    }
    if (chance(30)) p.jitter = drawScaled(50.0f);
    if (chance(10)) p.jitter = drawScaled(250.0f);
    if (chance(30)) {
        p.originH = drawSpread(200.0f);
        p.originV = drawSpread(200.0f);
    }
    if (chance(30)) {
        p.midpointBlur = drawFrom(13.0f, 73.0f);
        p.applyMidpointBlur = 1;
    }
    if (chance(30)) {
        p.applyHilite = 1;
        p.hiliteAngle = drawScaled(360.0f);
        p.hiliteLength = drawScaled(100.0f);
    }
    if (chance(30)) {
        p.skipCount = drawWhole(6.0f);
        p.createCount = drawCount(6.0f);
    }
    if (chance(20)) p.randomApply = drawScaled(100.0f);
    if (chance(20)) p.interpolate = drawScaled(100.0f);
    p.averagePreset = drawWhole(25.0f, kAveragePresetCount - 1);
    for (float& value : p.colorsValue) value = drawSpread(100.0f);
    if (chance(30)) p.colorsWrap = 1;
    if (chance(30)) {
        for (int k = 0; k < 3; ++k) {
            const float up = drawScaled(60.0f);
            const float down = drawScaled(60.0f);
            p.invertValue[k] = color.scale + up - down;
        }
        for (int k = 0; k < 3; ++k) p.invertChannel[k] = 1;
    }
    p.lightPercent = drawScaled(140.0f);
    p.lineCount = 2 + drawWhole(30.0f);
    if (chance(30)) {
        p.minimumStop = drawScaled(30.0f);
        p.maximumStop = drawFrom(p.minimumStop, 100.0f);
    }
    if (chance(30)) p.lineZoom = drawFrom(60.0f, 40.0f);
    if (chance(15)) p.fade = drawScaled(100.0f);
    if (chance(30)) p.maxStops = drawCount(20.0f);
    if (chance(30)) p.colorSpread = drawFrom(200.0f, 800.0f);
    if (chance(30)) p.rampGap = drawFrom(1.0f, 40.0f);
    for (int k = 0; k < 4; ++k) {
        if (chance(30)) {
            p.replaceValue[k] = drawScaled(255.0f);  // 255 whatever the colour model
            p.replaceChannel[k] = 1;
        }
    }
    if (chance(30)) p.addToValue = drawSpread(20.0f);
    if (chance(30)) p.replaceWrap = 1;
    if (chance(50)) p.shiftStops = drawSpread(20.0f);
}

}  // namespace

void onTumble(ItemRef item, NotifierRef notifier) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    EffectsParams& p = *block;
    if (!handleByDefault(item, notifier)) return;
    const ColorModelValues color = documentColorValues();
    applyTumbleReset(p, color);
    drawTumble(p, color);
    writeParamsToControls(dialog, p);
    showEffectInPopup(dialog, p);
    refreshActivePage(dialog, p);
}
