// What the texture dialog's controls do when they change: the common read-back with its live
// preview, the view zoom field and OK.
#include "shell/dialog_controls.h"
#include "shell/dialog_failure.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"
#include "texture/texture_generator.h"

namespace {

// The spin edits beside an overlay popup matter only while an overlay is chosen.
void enableOverlaySpinEdits(DialogRef dialog, const TextureParams& p) {
    for (int32_t id : kOverlay1SpinEditIds) {
        sItem->enable(sDialog->getItem(dialog, id), p.overlay1 != 0 ? 1 : 0);
    }
    for (int32_t id : kOverlay2SpinEditIds) {
        sItem->enable(sDialog->getItem(dialog, id), p.overlay2 != 0 ? 1 : 0);
    }
}

}  // namespace

void onControlChanged(ItemRef item, NotifierRef notifier) {
    if (!handleByDefault(item, notifier)) return;  // the dialog's call ends with the failure
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    TextureParams& p = *block;
    p.finalRun = 0;
    readControlsIntoParams(dialog, p);
    keepDialogPlace(dialog, kTexturePlace, &p);
    enableOverlaySpinEdits(dialog, p);
    if (p.preview != 0) {
        // The run takes back the preview before it and builds anew; a failure is not shown.
        p.previewBuilt = 1;
        buildTexture(p);
    } else {
        // An earlier preview stays until the next run or until Cancel takes it back.
        p.previewBuilt = 0;
    }
}

void onViewZoomChanged(ItemRef item, NotifierRef notifier) {
    // The host commits the typed number in its default handling; without it the field would
    // read the value from before the change.
    if (!handleByDefault(item, notifier)) return;
    TextureParams* p = paramsOfItem(item);
    if (p == nullptr) return;
    p->viewZoom = sItem->getRealValue(item);
    zoomFirstView(p->viewZoom);
}

void onOkButton(ItemRef item, NotifierRef notifier) {
    // The host's handling of item 1 ends the dialog with 1, even while OK is disabled.
    if (!handleByDefault(item, notifier)) return;
    TextureParams* p = paramsOfItem(item);
    if (p != nullptr) keepDialogPlace(sItem->getDialog(item), kTexturePlace, p);
}
