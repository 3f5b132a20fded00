// Copying between the texture dialog's bound controls and the parameter block, in the orders the
// tables give. The presets popup and the view zoom are not bound: only their own notifiers write
// their fields.
#include "shell/dialog_controls.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

TextureParams* paramsOfItem(ItemRef item) {
    return static_cast<TextureParams*>(blockOfItem(item));
}

void readControlsIntoParams(DialogRef dialog, TextureParams& params) {
    for (int32_t id : kPopupReadOrder) readPopup(dialog, *popupRow(id), &params);
    readFlag(dialog, *checkBoxRow(kPreviewCheckBoxId), &params);
    for (int32_t id : kSpinEditReadOrder) readSpinEdit(dialog, *spinEditRow(id), &params);
    for (int32_t id : kCheckBoxReadOrder) readFlag(dialog, *checkBoxRow(id), &params);
}

void writeParamsToControls(DialogRef dialog, TextureParams& params) {
    writeFlag(dialog, *checkBoxRow(kPreviewCheckBoxId), &params);
    for (int32_t id : kPopupReadOrder) writePopup(dialog, *popupRow(id), &params);
    for (int32_t id : kSpinEditReadOrder) {
        writeSpinEdit(sDialog->getItem(dialog, id), *spinEditRow(id), &params);
    }
    for (int32_t id : kCheckBoxReadOrder) writeFlag(dialog, *checkBoxRow(id), &params);
}
