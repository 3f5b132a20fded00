// Copying between the effects dialog's bound controls and the parameter block. The view zoom and
// the presets popup are left to their own notifiers; the effect popup is read here but written
// only where the effect itself is set.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kReadPopups[] = {kEffectPopupId, kAveragePopupId, kStopsPopupId};
constexpr int32_t kWrittenPopups[] = {kAveragePopupId, kStopsPopupId};

ItemRef itemOf(DialogRef dialog, int32_t id) {
    return sDialog->getItem(dialog, id);
}

void readPopup(DialogRef dialog, int32_t id, EffectsParams& p) {
    const EntryRef selected = sList->getSelectedEntry(sItem->getList(itemOf(dialog, id)));
    // A stored identifier that names no entry left nothing selected: the field stays.
    if (selected.id != 0) fieldAt<int32_t>(p, popupRow(id)->field) = sEntry->getId(selected);
}

void writePopup(DialogRef dialog, int32_t id, const EffectsParams& p) {
    const ListRef list = sItem->getList(itemOf(dialog, id));
    const EntryRef entry = sList->findEntry(list, fieldAt<int32_t>(p, popupRow(id)->field));
    if (entry.id != 0) sEntry->select(entry, 1);
}

void readSpinEdit(DialogRef dialog, const SpinEditRow& row, EffectsParams& p) {
    const ItemRef item = itemOf(dialog, row.id);
    if (row.kind == SpinKind::integer) {
        fieldAt<int32_t>(p, row.field) = sItem->getIntValue(item);
    } else {
        fieldAt<float>(p, row.field) = sItem->getRealValue(item);
    }
}

void readFlag(DialogRef dialog, const FlagRow& row, EffectsParams& p) {
    fieldAt<int32_t>(p, row.field) = sItem->getBooleanValue(itemOf(dialog, row.id)) != 0 ? 1 : 0;
}

void writeFlag(DialogRef dialog, const FlagRow& row, const EffectsParams& p) {
    sItem->setBooleanValue(itemOf(dialog, row.id), fieldAt<int32_t>(p, row.field) != 0 ? 1 : 0);
}

}  // namespace

void writeSpinEdit(ItemRef item, const SpinEditRow& row, const EffectsParams& p) {
    if (row.kind == SpinKind::integer) {
        sItem->setIntValue(item, fieldAt<int32_t>(p, row.field));
    } else {
        sItem->setRealValue(item, fieldAt<float>(p, row.field));
    }
}

EffectsParams& paramsOfItem(ItemRef item) {
    return *static_cast<EffectsParams*>(sDialog->getUserData(sItem->getDialog(item)));
}

void readControlsIntoParams(DialogRef dialog, EffectsParams& params) {
    for (int32_t id : kReadPopups) readPopup(dialog, id, params);
    for (const SpinEditRow& row : kSpinEdits) {
        if (row.id != kViewZoomSpinEditId) readSpinEdit(dialog, row, params);
    }
    for (const FlagRow& row : kCheckBoxes) readFlag(dialog, row, params);
    for (const FlagRow& row : kRadioButtons) readFlag(dialog, row, params);
}

void writeParamsToControls(DialogRef dialog, const EffectsParams& params) {
    for (int32_t id : kWrittenPopups) writePopup(dialog, id, params);
    for (const SpinEditRow& row : kSpinEdits) {
        if (row.id != kViewZoomSpinEditId) writeSpinEdit(itemOf(dialog, row.id), row, params);
    }
    for (const FlagRow& row : kCheckBoxes) writeFlag(dialog, row, params);
    for (const FlagRow& row : kRadioButtons) writeFlag(dialog, row, params);
}

void showEffectInPopup(DialogRef dialog, const EffectsParams& params) {
    writePopup(dialog, kEffectPopupId, params);
}
