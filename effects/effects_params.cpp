/*
 * Fills the effects parameter block with its starting values, either whole for a new block or as a
 * reset that spares what the dialog tracks about itself. Both ways run through one list of
 * defaults, so a setting added to that list is reset too. The colour-dependent defaults are taken
 * from the document at the moment of the call, so they keep that colour model's scale until the
 * block is filled or reset again.
 */
#include "effects/effects_params.h"

#include "shell/suites.h"

ColorModelValues documentColorValues() {
    // The call's result is dropped, so gray stands if nothing is stored and selects the percent
    // scale. An RGB document gives {255, 255}, a CMYK one {100, 0}.
    int16_t colorModel = kColorModelGray;
    sDocument->getColorModel(&colorModel);
    const bool rgb = colorModel == kColorModelRgb;
    return {rgb ? 255.0f : 100.0f, rgb ? 255.0f : 0.0f};
}

void applyEffectsDefaults(EffectsParams& params) {
    const ColorModelValues color = documentColorValues();

    params.fade = -1.0f;
    params.minimumStop = 0.0f;
    params.maximumStop = 100.0f;
    for (float& value : params.invertValue) value = color.scale;
    // Each gap equals the one before, so the default 10 lines over 0..100 make 2 * 10 - 1 = 19
    // gaps of about 5.26 each.
    params.lineZoom = 100.0f;
    params.lightPercent = 100.0f;
    for (float& value : params.colorsValue) value = 0.0f;
    params.rampGap = 10.0f;
    // Counted in tenths of a percent, so 1000 allows the full 100 percent.
    params.colorSpread = 1000.0f;
    for (float& value : params.replaceValue) value = color.value;
    params.addToValue = 0.0f;
    params.shiftStops = 5.0f;
    params.useSwatch = 0;
    params.addOriginalAngle = 0;
    params.addOriginalLength = 0;
    params.randomMatrix = 0;
    params.invertChannel[0] = 1;
    params.invertChannel[1] = 1;
    params.invertChannel[2] = 1;
    params.invertChannel[3] = 0;
    params.addMidpoint = 0;
    params.colorsWrap = 0;
    params.colorsRandom = 0;
    params.limitColor = 0;
    for (int32_t& flag : params.replaceChannel) flag = 0;
    params.replaceWrap = 0;
    params.accumulateAngle = 0;
    params.accumulateLength = 0;
    params.accumulateOriginH = 0;
    params.accumulateOriginV = 0;
    params.addOriginalHiliteAngle = 0;
    params.addOriginalHiliteLength = 0;
    params.accumulateHiliteAngle = 0;
    params.accumulateHiliteLength = 0;
    params.activePage = 1;
    params.lineCount = 10;
    params.averagePreset = 0;
    params.stopsToAdd = 0;
    params.maxStops = 10;
    params.randomOpacity = 0;
    params.randomBlend = 0;
    params.randomAngle = 0;
    params.randomLength = 0;
    params.randomHorizontal = 0;
    params.randomVertical = 0;
    params.randomHiliteAngle = 0;
    params.randomHiliteLength = 0;
    params.interpolate = -1.0f;
    params.viewZoom = 100.0f;
    params.randomApply = 100.0f;
    params.midpointBlur = 50.0f;
    params.jitter = 0.0f;
    params.angle = 0.0f;
    params.length = 200.0f;
    // The origin shifts have no apply flag and are added whenever a gradient is placed, so zero is
    // what leaves the origin where it was.
    params.originH = 0.0f;
    params.originV = 0.0f;
    params.hiliteAngle = 0.0f;
    params.hiliteLength = 0.0f;
    params.matrix[0] = 105.0f;
    params.matrix[1] = 105.0f;
    params.matrix[2] = 100.0f;
    params.matrix[3] = 100.0f;
    params.matrix[4] = 0.0f;
    params.matrix[5] = 0.0f;
    params.applyAngle = 0;
    params.applyLength = 0;
    params.applyMidpointBlur = 1;
    params.applyMatrix = 0;
    params.applyHilite = 0;
    params.shownEffect = kNoShownEffect;
    params.skipCount = 0;
    params.createCount = 1;
    params.typeLeave = 1;
    params.typeRadial = 0;
    params.typeLinear = 0;
    params.typeRandom = 0;
    params.preview = 1;
    params.previewBuilt = 0;
    // Cleared because the rectangle this flag vouches for is not written here.
    params.dialogBoundsValid = 0;
    params.effect = kEffectAverage;
    // presetIndex, finalRun and the dialog rectangle are written before they are read.
}

void applyEffectsResetValues(EffectsParams& params) {
    // The dialog's own bookkeeping survives a reset; everything else goes back to its default.
    const int32_t activePage = params.activePage;
    const float viewZoom = params.viewZoom;
    const int32_t shownEffect = params.shownEffect;
    const int32_t effect = params.effect;
    const int32_t dialogBoundsValid = params.dialogBoundsValid;
    // presetIndex, finalRun and the rectangle need no saved copy because this call leaves them
    // alone; a default added for one of them would need saving and restoring here as well.
    applyEffectsDefaults(params);
    params.activePage = activePage;
    params.viewZoom = viewZoom;
    params.shownEffect = shownEffect;
    params.effect = effect;
    params.dialogBoundsValid = dialogBoundsValid;
}
