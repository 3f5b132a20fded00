// Copying between the texture dialog's bound controls and the parameter block. The presets popup
// and the view zoom are not bound: only their own notifiers write their fields.
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

namespace {

void readPopup(DialogRef dialog, int32_t id, TextureParams& p) {
    const EntryRef selected = sList->getSelectedEntry(sItem->getList(sDialog->getItem(dialog, id)));
    // A popup whose stored identifier names no entry has nothing selected: the field stays.
    if (selected.id != 0) p.*popupRow(id)->field = sEntry->getId(selected);
}

void readSpinEdit(DialogRef dialog, int32_t id, TextureParams& p) {
    const SpinEditRow& row = *spinEditRow(id);
    const ItemRef item = sDialog->getItem(dialog, id);
    if (row.intField != nullptr) {
        p.*row.intField = sItem->getIntValue(item);
    } else {
        p.*row.floatField = sItem->getRealValue(item);
    }
}

void readCheckBox(DialogRef dialog, int32_t id, TextureParams& p) {
    p.*checkBoxRow(id)->field = sItem->getBooleanValue(sDialog->getItem(dialog, id)) != 0 ? 1 : 0;
}

void writePopup(DialogRef dialog, int32_t id, const TextureParams& p) {
    const ListRef list = sItem->getList(sDialog->getItem(dialog, id));
    const EntryRef entry = sList->findEntry(list, p.*popupRow(id)->field);
    if (entry.id != 0) sEntry->select(entry, 1);
}

void writeSpinEdit(DialogRef dialog, int32_t id, const TextureParams& p) {
    const SpinEditRow& row = *spinEditRow(id);
    const ItemRef item = sDialog->getItem(dialog, id);
    if (row.intField != nullptr) {
        sItem->setIntValue(item, p.*row.intField);
    } else {
        sItem->setRealValue(item, p.*row.floatField);
    }
}

void writeCheckBox(DialogRef dialog, int32_t id, const TextureParams& p) {
    sItem->setBooleanValue(sDialog->getItem(dialog, id), p.*checkBoxRow(id)->field != 0 ? 1 : 0);
}

}  // namespace

TextureParams& paramsOfItem(ItemRef item) {
    return *static_cast<TextureParams*>(sDialog->getUserData(sItem->getDialog(item)));
}

void readControlsIntoParams(DialogRef dialog, TextureParams& params) {
    for (int32_t id : kPopupReadOrder) readPopup(dialog, id, params);
    readCheckBox(dialog, kPreviewCheckBoxId, params);
    for (int32_t id : kSpinEditReadOrder) readSpinEdit(dialog, id, params);
    for (int32_t id : kCheckBoxReadOrder) readCheckBox(dialog, id, params);
}

void writeParamsToControls(DialogRef dialog, const TextureParams& params) {
    writeCheckBox(dialog, kPreviewCheckBoxId, params);
    for (int32_t id : kPopupReadOrder) writePopup(dialog, id, params);
    for (int32_t id : kSpinEditReadOrder) writeSpinEdit(dialog, id, params);
    for (int32_t id : kCheckBoxReadOrder) writeCheckBox(dialog, id, params);
}
