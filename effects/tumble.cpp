// "Tumble": a smaller reset, then a chance-driven randomisation of most settings, shown in the
// controls (which clamp what they cannot show) and previewed once.
#include <algorithm>

#include "effects/dialog_procs.h"
#include "shell/suites.h"

namespace {

float draw() {
    return sRandom->nextRandom();
}

// A step with chance `percent`: a new draw, kept when its hundredfold strictly passes the rest.
bool chance(float percent) {
    return draw() * 100.0f > 100.0f - percent;
}

// The difference of two new draws, the first drawn first, each scaled by `span`.
float drawnDifference(float span) {
    const float first = draw() * span;
    const float second = draw() * span;
    return first - second;
}

int32_t truncated(float value) {
    return static_cast<int32_t>(value);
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
    p.effect = std::min(truncated(draw() * 11.0f), kEffectCount - 1);
    if (chance(70)) {
        p.angle = draw() * 360.0f;
        p.applyAngle = 1;
    }
    if (chance(70)) {
        p.length = draw() * 500.0f;
        p.applyLength = 1;
    }
    if (chance(30)) p.jitter = draw() * 50.0f;
    if (chance(10)) p.jitter = draw() * 250.0f;
    if (chance(30)) {
        p.originH = drawnDifference(200.0f);
        p.originV = drawnDifference(200.0f);
    }
    if (chance(30)) {
        p.midpointBlur = 13.0f + draw() * 73.0f;
        p.applyMidpointBlur = 1;
    }
    if (chance(30)) {
        p.applyHilite = 1;
        p.hiliteAngle = draw() * 360.0f;
        p.hiliteLength = draw() * 100.0f;
    }
    if (chance(30)) {
        p.skipCount = truncated(draw() * 6.0f);
        p.createCount = 1 + truncated(draw() * 6.0f);
    }
    if (chance(20)) p.randomApply = draw() * 100.0f;
    if (chance(20)) p.interpolate = draw() * 100.0f;
    p.averagePreset = std::min(truncated(draw() * 25.0f), kAveragePresetCount - 1);
    for (float& value : p.colorsValue) value = drawnDifference(100.0f);
    if (chance(30)) p.colorsWrap = 1;
    if (chance(30)) {
        for (int k = 0; k < 3; ++k) {
            const float up = draw() * 60.0f;
            const float down = draw() * 60.0f;
            p.invertValue[k] = color.scale + up - down;
        }
        for (int k = 0; k < 3; ++k) p.invertChannel[k] = 1;
    }
    p.lightPercent = draw() * 140.0f;
    p.lineCount = 2 + truncated(draw() * 30.0f);
    if (chance(30)) {
        p.minimumStop = draw() * 30.0f;
        p.maximumStop = p.minimumStop + draw() * 100.0f;
    }
    if (chance(30)) p.lineZoom = 60.0f + draw() * 40.0f;
    if (chance(15)) p.fade = draw() * 100.0f;
    if (chance(30)) p.maxStops = 1 + truncated(draw() * 20.0f);
    if (chance(30)) p.colorSpread = 200.0f + draw() * 800.0f;
    if (chance(30)) p.rampGap = 1.0f + draw() * 40.0f;
    for (int k = 0; k < 4; ++k) {
        if (chance(30)) {
            p.replaceValue[k] = draw() * 255.0f;  // 255 whatever the colour model
            p.replaceChannel[k] = 1;
        }
    }
    if (chance(30)) p.addToValue = drawnDifference(20.0f);
    if (chance(30)) p.replaceWrap = 1;
    if (chance(50)) p.shiftStops = drawnDifference(20.0f);
}

}  // namespace

void onTumble(ItemRef item, NotifierRef notifier) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams& p = paramsOfItem(item);
    sItem->defaultNotify(item, notifier);
    const ColorModelValues color = documentColorValues();
    applyTumbleReset(p, color);
    drawTumble(p, color);
    writeParamsToControls(dialog, p);
    showEffectInPopup(dialog, p);
    refreshActivePage(dialog, p);
}
