// The effects dialog's presets popup: the reset values, then the chosen preset on top, shown in
// the controls and previewed once.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/dialog_failure.h"
#include "shell/suites.h"

namespace {

// What each preset writes after the reset; identifiers outside 0..13 write nothing more.
void applyPreset(int32_t preset, EffectsParams& p) {
    switch (preset) {
        case 0:
            break;  // " Reset": the effect stays as it was
        case 1:     // " Average 1"
            p.effect = kEffectAverage;
            p.averagePreset = 8;  // " Average 9"
            break;
        case 2:  // " Channel 1 replace 50"
            p.effect = kEffectReplaceChannels;
            p.replaceValue[0] = 50.0f;
            p.replaceChannel[0] = 1;
            break;
        case 3:  // " 30 lines"
            p.effect = kEffectLines;
            p.lineCount = 30;
            break;
        case 4:  // " Light / dark"
            p.effect = kEffectLightness;
            p.lightPercent = 30.0f;
            break;
        case 5:  // " Sharpen"
            p.effect = kEffectMidpoints;
            p.midpointBlur = 13.0f;
            break;
        case 6:  // " Lines hilite (if radial)"
            p.effect = kEffectLines;
            p.hiliteAngle = 135.0f;
            p.hiliteLength = 100.0f;
            p.applyHilite = 1;
            break;
        case 7:  // " Lines zoom": the line zoom works, and shows, only with Lines
            p.effect = kEffectLines;
            p.lineZoom = 70.0f;
            break;
        case 8:  // " Jitter"
            p.jitter = 80.0f;
            break;
        case 9:  // " Skip / create"
            p.skipCount = 1;
            p.createCount = 1;
            break;
        case 10:  // " 50-50 apply"
            p.randomApply = 50.0f;
            break;
        case 11:  // " Angle 45 (for linear)"
            p.applyAngle = 1;
            p.angle = 45.0f;
            break;
        case 12:  // " Random angle (for linear)"
            p.applyAngle = 1;
            p.angle = 360.0f;
            p.randomAngle = 1;
            break;
        case 13:  // " Random length"
            p.applyLength = 1;
            p.length = 1000.0f;
            p.randomLength = 1;
            break;
        default:
            break;
    }
}

}  // namespace

void onPresetChosen(ItemRef item, NotifierRef notifier) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    EffectsParams& p = *block;
    if (!handleByDefault(item, notifier)) return;  // the popup takes the new selection
    const EntryRef chosen = sList->getSelectedEntry(sItem->getList(item));
    if (chosen.id != 0) p.presetIndex = sEntry->getId(chosen);

    applyEffectsResetValues(p);  // with the colour model of the document as it is now
    applyPreset(p.presetIndex, p);

    writeParamsToControls(dialog, p);
    showEffectInPopup(dialog, p);
    refreshActivePage(dialog, p);
}
