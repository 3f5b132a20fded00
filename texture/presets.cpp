// The presets popup: thirteen prepared settings, each the reset values plus a few fields.
#include "shell/dialog_failure.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"

namespace {

void setBothLines(TextureParams& p, int32_t lines) {
    p.lines1 = lines;
    p.lines2 = lines;
}

void setBothMidpoints(TextureParams& p, float midpoint) {
    p.midpoint1 = midpoint;
    p.midpoint2 = midpoint;
}

constexpr int32_t kRadialGradient = 2;
constexpr int32_t kScreenBlend = 2;
constexpr int32_t kDifferenceBlend = 10;
constexpr int32_t kExclusionBlend = 11;
constexpr int32_t kInterpolate2At50 = 3;
constexpr int32_t kBlackOverlay = 1;

// The fields a preset writes after the reset; identifiers past the list write none.
void applyPresetFields(TextureParams& p, int32_t preset) {
    switch (preset) {
        case 1:
            setBothLines(p, 20);
            break;  // " 20 grid"
        case 2:     // " Hilite Axis"
            p.hiliteAngle1 = 180;
            p.hiliteAmount1 = 90;
            p.hiliteAngle2 = 0;
            p.hiliteAmount2 = 90;
            p.gradientType1 = kRadialGradient;
            p.gradientType2 = kRadialGradient;
            setBothLines(p, 10);
            break;
        case 3:  // " Sharp Grid"
            setBothLines(p, 10);
            setBothMidpoints(p, 13);
            break;
        case 4:  // " Reverse Grid"
            setBothLines(p, 10);
            setBothMidpoints(p, 13);
            p.blendMode = kDifferenceBlend;
            p.fadeCenter1 = 50;
            p.fadeCenter2 = 50;
            break;
        case 5:  // " Jitter"
            p.stopJitter1 = 100;
            p.stopJitter2 = 100;
            break;
        case 6:  // " Radial shift"
            p.originX1 = -40;
            p.gradientType1 = kRadialGradient;
            p.gradientType2 = kRadialGradient;
            break;
        case 7:  // " Overlay"
            setBothLines(p, 20);
            p.overlay1 = kBlackOverlay;
            p.overlay2 = kBlackOverlay;
            p.overlay1ParamA = 2;
            p.overlay1ParamB = 2;
            p.overlay2ParamA = 1;
            p.overlay2ParamB = 2;
            break;
        case 8:  // " 20 screen grid"
            p.blendMode = kScreenBlend;
            setBothLines(p, 20);
            break;
        case 9:  // " Skip pattern"
            setBothLines(p, 20);
            p.skip1 = 2;
            p.skip2 = 1;
            p.create1 = 1;
            p.create2 = 2;
            break;
        case 10:
            p.blendMode = kDifferenceBlend;
            break;  // " Difference RGB"
        case 11:    // " Exclusion RGB Interpolate"
            p.blendMode = kExclusionBlend;
            p.combine = kInterpolate2At50;
            break;
        case 12:  // " Zoom 10"
            p.zoom1 = 80;
            p.zoom2 = 80;
            setBothLines(p, 10);
            break;
        default:
            break;  // 0 " Reset", and anything past the list
    }
}

}  // namespace

void onPresetChosen(ItemRef item, NotifierRef notifier) {
    if (!handleByDefault(item, notifier)) return;
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    TextureParams& p = *block;
    const EntryRef chosen = sList->getSelectedEntry(sItem->getList(item));
    if (chosen.id != 0) p.preset = sEntry->getId(chosen);
    // The reset keeps the page, the view zoom, the last gradient and the dialog's place.
    applyResetValues(p);
    applyPresetFields(p, p.preset);
    writeParamsToControls(dialog, p);
    refreshActivePage(dialog, p);
}
