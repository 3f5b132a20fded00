// Copying between the texture dialog's bound controls and the parameter block. The presets popup
// and the view zoom are not bound: only their own notifiers write their fields.
#include "shell/dialog_controls.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

TextureParams* paramsOfItem(ItemRef item) {
    return static_cast<TextureParams*>(blockOfItem(item));
}

void readControlsIntoParams(DialogRef dialog, TextureParams& params) {
    for (const PopupRow& row : kPopups) {
        if (row.id != kPresetPopupId) readPopup(dialog, row, &params);
    }
    for (const SpinEditRow& row : kSpinEdits) {
        if (row.id != kViewZoomSpinEditId) readSpinEdit(dialog, row, &params);
    }
    for (const FlagRow& row : kCheckBoxes) readFlag(dialog, row, &params);
}

void writeParamsToControls(DialogRef dialog, TextureParams& params) {
    for (const PopupRow& row : kPopups) {
        if (row.id != kPresetPopupId) writePopup(dialog, row, &params);
    }
    for (const SpinEditRow& row : kSpinEdits) {
        if (row.id != kViewZoomSpinEditId) {
            writeSpinEdit(sDialog->getItem(dialog, row.id), row, &params);
        }
    }
    for (const FlagRow& row : kCheckBoxes) writeFlag(dialog, row, &params);
}
