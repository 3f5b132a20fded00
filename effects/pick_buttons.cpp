// The effects dialog's pick buttons: a press over the document sets one spin edit from the
// artwork point under the pointer, then the page is refreshed, which previews.
#include <optional>

#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/dialog_controls.h"
#include "shell/suites.h"

namespace {

// None when the host could not tell what the value needs (the failure is kept).
std::optional<float> pickedValue(PickValue kind, const PickedPoint& picked) {
    switch (kind) {
        case PickValue::fifthOfX:
            return picked.point.h * 0.2f;
        case PickValue::midpointOfX:
            return 13.0f - picked.point.h * -0.06666667f;
        case PickValue::angleToCentre:
            return angleToViewCentre(picked);
        case PickValue::x:
            return picked.point.h;
        case PickValue::fifthOfY:
            return picked.point.v * 0.2f;
    }
    return 0.0f;
}

void pick(DialogRef dialog, ItemRef item, TrackerRef tracker, EffectsParams& p) {
    const std::optional<PickedPoint> picked = pickPoint(item, tracker);
    if (!picked) return;  // the dialog's call ends with the host's failure
    const auto* row = pickButtonOf<PickValue>(dialog, item, kPickButtons);
    if (row == nullptr) return;
    const SpinEditRow& spin = *spinEditRow(row->spinEditId);
    if (spin.field.real == nullptr) return;  // every pick of this dialog gives a float
    const std::optional<float> value = pickedValue(row->value, *picked);
    if (!value) return;
    spin.field.real(&p) = *value;
    // The spin edit keeps the value within its range; the refresh stores what it shows.
    writeSpinEdit(sDialog->getItem(dialog, spin.id), spin, &p);
}

}  // namespace

int32_t onPickTrack(ItemRef item, TrackerRef tracker) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams* p = paramsOfItem(item);
    if (p == nullptr) return 1;
    if ((sTracker->getModifiers(tracker) & kTrackMouseDown) != 0) pick(dialog, item, tracker, *p);
    refreshActivePage(dialog, *p);
    return 1;
}
