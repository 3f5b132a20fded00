// The effects dialog's pick buttons: a press over the document sets one spin edit from the
// artwork point under the pointer, then the page is refreshed, which previews.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/suites.h"

namespace {

const PickButtonRow* pickRowOf(DialogRef dialog, ItemRef item) {
    for (const PickButtonRow& row : kPickButtons) {
        if (sDialog->getItem(dialog, row.id) == item) return &row;
    }
    return nullptr;
}

// Degrees of the line from the picked point to the centre of the first view.
float angleToViewCentre(const RealPoint& picked) {
    ViewRef view{0};
    sDocumentView->getNthView(0, &view);
    RealPoint centre{0, 0};
    sDocumentView->getViewCenter(view, &centre);
    return sRealMath->radiansToDegrees(sRealMath->pointAngle(&picked, &centre));
}

float pickedValue(PickValue kind, const RealPoint& picked) {
    switch (kind) {
        case PickValue::fifthOfX:
            return picked.h * 0.2f;
        case PickValue::midpointOfX:
            return 13.0f - picked.h * -0.06666667f;
        case PickValue::angleToCentre:
            return angleToViewCentre(picked);
        case PickValue::x:
            return picked.h;
        case PickValue::fifthOfY:
            return picked.v * 0.2f;
    }
    return 0.0f;
}

void pick(DialogRef dialog, ItemRef item, TrackerRef tracker, EffectsParams& p) {
    sItem->defaultTrack(item, tracker);
    ViewPoint point{0, 0};
    sTracker->getPoint(tracker, &point.h, &point.v);
    ViewRef view{0};
    sDocumentView->getNthView(0, &view);
    RealPoint picked{0, 0};
    sDocumentView->viewPointToArtworkPoint(view, &point, &picked);

    const PickButtonRow* row = pickRowOf(dialog, item);
    if (row == nullptr) return;
    const SpinEditRow& spin = *spinEditRow(row->spinEditId);
    fieldAt<float>(p, spin.field) = pickedValue(row->value, picked);
    // The spin edit keeps the value within its range; the refresh stores what it shows.
    writeSpinEdit(sDialog->getItem(dialog, spin.id), spin, p);
}

}  // namespace

int32_t onPickTrack(ItemRef item, TrackerRef tracker) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams& p = paramsOfItem(item);
    if ((sTracker->getModifiers(tracker) & kTrackMouseDown) != 0) pick(dialog, item, tracker, p);
    refreshActivePage(dialog, p);
    return 1;
}
