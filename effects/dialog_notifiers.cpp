// The effects dialog's common notifier with its row switches and preview, OK and the view zoom.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "effects/effects_engine.h"
#include "shell/dialog_controls.h"
#include "shell/dialog_failure.h"
#include "shell/suites.h"

namespace {

// Each switched row follows its flag, on whichever page its controls are.
void applyRowSwitches(DialogRef dialog, EffectsParams& p) {
    for (const RowSwitch& row : kRowSwitches) {
        const int32_t enabled = row.flag(&p);
        for (int32_t id : row.ids) sItem->enable(sDialog->getItem(dialog, id), enabled);
    }
}

}  // namespace

void onControlChanged(ItemRef item, NotifierRef notifier) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    EffectsParams& p = *block;
    // A check box, radio button or popup takes its input; a failure ends the dialog's call.
    if (!handleByDefault(item, notifier)) return;
    p.finalRun = 0;
    readControlsIntoParams(dialog, p);
    applyRowSwitches(dialog, p);
    if (p.shownEffect != p.effect) {
        // The page button lays out the active page again, now for the new effect.
        notifyControl(dialog, pageRow(p.activePage).buttonId);
    }
    if (p.preview == 1) {
        p.previewBuilt = 1;
        runEffects(p);  // takes back the last preview first; its code changes nothing here
    } else {
        p.previewBuilt = 0;
    }
}

void onOkButton(ItemRef item, NotifierRef notifier) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams* p = paramsOfItem(item);
    if (!handleByDefault(item, notifier)) return;  // ends the dialog with 1
    if (p != nullptr) keepDialogPlace(dialog, kEffectsPlace, p);
}

void onViewZoomChanged(ItemRef item, NotifierRef notifier) {
    EffectsParams* p = paramsOfItem(item);
    // The host commits a typed number only through the default handling; nothing previews.
    if (!handleByDefault(item, notifier)) return;
    if (p == nullptr) return;
    p->viewZoom = sItem->getRealValue(item);
    zoomFirstView(p->viewZoom);
}
