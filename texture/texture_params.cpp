/*
 * Fills a parameter block with its starting values in two layers. A shared helper writes the
 * settings that a first use and a reset have in common, and the first-use function then adds the
 * few that a reset must leave alone. Both write straight into the caller's block and read nothing
 * from it, so repeating a call gives the same result. A default added to the helper reaches both
 * paths.
 */
#include "texture/texture_params.h"

namespace {

// Every default that a preset's reset writes too.
void applyResettableDefaults(TextureParams& p) {
    p.lines1 = 6;
    p.skip1 = 0;
    p.create1 = 1;
    p.width = 600.0f;
    p.height = 600.0f;
    p.offsetX = 0.0f;
    p.offsetY = 0.0f;
    p.randomCreate1 = 100.0f;
    p.randomCreate2 = 100.0f;
    p.minStop1 = 0.0f;
    p.maxStop1 = 100.0f;
    p.zoom1 = 100.0f;
    p.zoom2 = 100.0f;
    p.hiliteAngle1 = 0.0f;
    p.hiliteAngle2 = 0.0f;
    p.hiliteAmount2 = 0.0f;
    p.hiliteAmount1 = 0.0f;
    p.angle1 = 0.0f;
    p.length1 = 0.0f;
    p.originX1 = 0.0f;
    p.originY1 = 0.0f;
    p.midpoint1 = 50.0f;
    p.stopJitter1 = 0.0f;
    p.addToSymbols = 0;
    p.noPermanentStyle = 0;
    p.useOriginal1 = 0;
    p.useOriginal2 = 0;
    p.randomAngle1 = 0;
    p.randomLength1 = 0;
    p.randomOpacity1 = 0;
    p.randomLines1 = 0;
    p.randomHilite1 = 0;
    p.lines2 = 6;
    p.fillRepeats = 1;
    p.skip2 = 0;
    p.stopJitter2 = 0.0f;
    p.create2 = 1;
    // Zero would count as a fade centre, so "no fade" needs a negative value.
    p.fadeCenter1 = -1.0f;
    p.fadeCenter2 = -1.0f;
    p.minStop2 = 0.0f;
    p.maxStop2 = 100.0f;
    // The second gradient starts at right angles to the first, whose angle is 0.
    p.angle2 = 90.0f;
    p.length2 = 0.0f;
    p.originX2 = 0.0f;
    p.originY2 = 0.0f;
    p.midpoint2 = 50.0f;
    p.randomAngle2 = 0;
    p.randomLength2 = 0;
    p.randomHilite2 = 0;
    p.randomOpacity2 = 0;
    p.randomLines2 = 0;
    p.fillOverlay = 17;  // " No randomized fill applied"
    p.blendMode = 1;     // " Multiply (blend of gradient 1 2)"
    p.stopsMode = 0;
    p.shape = 0;  // " Initial shape - Rectangle"
    p.combine = 0;
    p.link = 0;
    p.gradientType1 = 0;
    p.gradientType2 = 0;
    p.overlay1 = 0;
    p.overlay2 = 0;
    p.overlay1ParamA = 0;
    p.overlay1ParamB = 0;
    p.overlay2ParamA = 0;
    p.overlay2ParamB = 0;
    p.preview = 1;
    p.previewBuilt = 0;
}

}  // namespace

void applyFirstUseDefaults(TextureParams& params) {
    applyResettableDefaults(params);
    params.activePage = 1;
    params.viewZoom = 100.0f;
    params.lastGradient = GradientRef{0};
    // The rectangle itself gets no value here, so this flag has to mark it as unset.
    params.dialogBoundsValid = 0;
}

void applyResetValues(TextureParams& params) {
    applyResettableDefaults(params);
}
