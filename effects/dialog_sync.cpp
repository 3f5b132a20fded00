// Copying between the effects dialog's bound controls and the parameter block. The view zoom and
// the presets popup are left to their own notifiers; the effect popup is read here but written
// only where the effect itself is set.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/dialog_controls.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kReadPopups[] = {kEffectPopupId, kAveragePopupId, kStopsPopupId};
constexpr int32_t kWrittenPopups[] = {kAveragePopupId, kStopsPopupId};

}  // namespace

EffectsParams* paramsOfItem(ItemRef item) {
    return static_cast<EffectsParams*>(blockOfItem(item));
}

void readControlsIntoParams(DialogRef dialog, EffectsParams& params) {
    for (int32_t id : kReadPopups) readPopup(dialog, *popupRow(id), &params);
    for (const SpinEditRow& row : kSpinEdits) {
        if (row.id != kViewZoomSpinEditId) readSpinEdit(dialog, row, &params);
    }
    for (const FlagRow& row : kCheckBoxes) readFlag(dialog, row, &params);
    for (const FlagRow& row : kRadioButtons) readFlag(dialog, row, &params);
}

void writeParamsToControls(DialogRef dialog, EffectsParams& params) {
    for (int32_t id : kWrittenPopups) writePopup(dialog, *popupRow(id), &params);
    for (const SpinEditRow& row : kSpinEdits) {
        if (row.id != kViewZoomSpinEditId) {
            writeSpinEdit(sDialog->getItem(dialog, row.id), row, &params);
        }
    }
    for (const FlagRow& row : kCheckBoxes) writeFlag(dialog, row, &params);
    for (const FlagRow& row : kRadioButtons) writeFlag(dialog, row, &params);
}

void showEffectInPopup(DialogRef dialog, EffectsParams& params) {
    writePopup(dialog, *popupRow(kEffectPopupId), &params);
}
