// The fourteen pick buttons: the pointer over the document gives a line count, an angle, a
// length, an origin or a hilite amount. The picked value goes into the field and its control
// unclamped; the page refresh that follows reads back what the control kept.
#include <cmath>
#include <cstdint>

#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

namespace {

const PickButtonRow* pickButtonOf(DialogRef dialog, ItemRef item) {
    for (const PickButtonRow& row : kPickButtons) {
        if (sDialog->getItem(dialog, row.id) == item) return &row;
    }
    return nullptr;
}

// Degrees of the line from the picked point to the view's centre.
float angleToViewCentre(ViewRef view, const RealPoint& picked) {
    RealPoint centre{0, 0};
    sDocumentView->getViewCenter(view, &centre);
    return sRealMath->radiansToDegrees(sRealMath->pointAngle(&picked, &centre));
}

// 1 plus the whole 15-point steps in x (for x >= 0). A point far outside any page saturates
// instead of overflowing the conversion.
int32_t pickedLineCount(const RealPoint& picked) {
    const float steps = std::trunc(picked.h * -0.06666667f);
    if (!(steps > -2147483520.0f)) return INT32_MAX;
    if (!(steps < 2147483520.0f)) return INT32_MIN;
    return 1 - static_cast<int32_t>(steps);
}

float pickedValue(PickValue kind, ViewRef view, const RealPoint& picked) {
    switch (kind) {
        case PickValue::lineCount:
            break;  // an integer, see pickedLineCount
        case PickValue::angle:
            return angleToViewCentre(view, picked);
        case PickValue::x:
            return picked.h;
        case PickValue::xLess200:
            return picked.h - 200.0f;
        case PickValue::yLess200:
            return picked.v - 200.0f;
        case PickValue::tenthOfX:
            return picked.h * 0.1f;
    }
    return 0;
}

void pick(ItemRef item, TrackerRef tracker) {
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams& p = paramsOfItem(item);
    sItem->defaultTrack(item, tracker);

    ViewPoint point{0, 0};
    sTracker->getPoint(TrackerRef{0}, &point.h, &point.v);
    ViewRef view{0};
    sDocumentView->getNthView(0, &view);
    RealPoint picked{0, 0};
    sDocumentView->viewPointToArtworkPoint(view, &point, &picked);

    const PickButtonRow* button = pickButtonOf(dialog, item);
    if (button == nullptr) return;
    const SpinEditRow& control = *spinEditRow(button->spinEditId);
    const ItemRef spinEdit = sDialog->getItem(dialog, control.id);
    if (button->value == PickValue::lineCount) {
        p.*control.intField = pickedLineCount(picked);
        sItem->setIntValue(spinEdit, p.*control.intField);
    } else {
        p.*control.floatField = pickedValue(button->value, view, picked);
        sItem->setRealValue(spinEdit, p.*control.floatField);
    }
}

}  // namespace

int32_t onPickTrack(ItemRef item, TrackerRef tracker) {
    if ((sTracker->getModifiers(TrackerRef{0}) & kTrackMouseDown) != 0) pick(item, tracker);
    // Every tracking event ends in a read-back and, with "Preview" on, a new preview.
    const DialogRef dialog = sItem->getDialog(item);
    refreshActivePage(dialog, paramsOfItem(item));
    return 1;
}
