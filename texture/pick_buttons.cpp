// The fourteen pick buttons: the pointer over the document gives a line count, an angle, a
// length, an origin or a hilite amount. The picked value goes into the field and its control
// unclamped; the page refresh that follows reads back what the control kept.
#include <cmath>
#include <cstdint>
#include <optional>

#include "shell/dialog_controls.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

namespace {

// 1 plus the whole 15-point steps in x (for x >= 0). A point far outside any page saturates
// instead of overflowing the conversion.
int32_t pickedLineCount(const RealPoint& picked) {
    const float steps = std::trunc(picked.h * -0.06666667f);
    if (!(steps > -2147483520.0f)) return INT32_MAX;
    if (!(steps < 2147483520.0f)) return INT32_MIN;
    return 1 - static_cast<int32_t>(steps);
}

// None when the host could not tell what the value needs (the failure is kept).
std::optional<float> pickedValue(PickValue kind, const PickedPoint& picked) {
    switch (kind) {
        case PickValue::lineCount:
            break;  // an integer, see pickedLineCount
        case PickValue::angle:
            return angleToViewCentre(picked);
        case PickValue::x:
            return picked.point.h;
        case PickValue::xLess200:
            return picked.point.h - 200.0f;
        case PickValue::yLess200:
            return picked.point.v - 200.0f;
        case PickValue::tenthOfX:
            return picked.point.h * 0.1f;
    }
    return 0;
}

void pick(DialogRef dialog, ItemRef item, TrackerRef tracker, TextureParams& p) {
    const std::optional<PickedPoint> picked = pickPoint(item, tracker);
    if (!picked) return;  // the dialog's call ends with the host's failure
    const auto* button = pickButtonOf<PickValue>(dialog, item, kPickButtons);
    if (button == nullptr) return;
    const SpinEditRow& control = *spinEditRow(button->spinEditId);
    if (control.field.integer != nullptr) {
        control.field.integer(&p) = pickedLineCount(picked->point);
    } else {
        const std::optional<float> value = pickedValue(button->value, *picked);
        if (!value) return;
        control.field.real(&p) = *value;
    }
    writeSpinEdit(sDialog->getItem(dialog, control.id), control, &p);
}

}  // namespace

int32_t onPickTrack(ItemRef item, TrackerRef tracker) {
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams* p = paramsOfItem(item);
    if (p == nullptr) return 1;
    if ((sTracker->getModifiers(TrackerRef{0}) & kTrackMouseDown) != 0) {
        pick(dialog, item, tracker, *p);
    }
    // Every tracking event ends in a read-back and, with "Preview" on, a new preview.
    refreshActivePage(dialog, *p);
    return 1;
}
