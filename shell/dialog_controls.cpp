/*
 * Builds dialog controls from table rows and copies values between those controls and the
 * parameter block. The create functions return the new item, while the read functions look it up
 * again by the row's id, so an id must name one control in its dialog. A row's accessor turns the
 * untyped block into a reference to one field: reading assigns through it, writing passes its
 * value to the host. Callers must pass a non-null block of the type the accessors were made for.
 */
#include "shell/dialog_controls.h"

#include "shell/suites.h"

void* blockOfDialog(DialogRef dialog) {
    // An id of 0 stands for no dialog, so the host is not asked for its user data; blockOfItem
    // relies on this too.
    if (dialog.id == 0) return nullptr;
    return sDialog->getUserData(dialog);
}

void* blockOfItem(ItemRef item) {
    return blockOfDialog(sItem->getDialog(item));
}

ItemRef createControl(DialogRef dialog, int32_t id, const char* type, const DialogRect& bounds) {
    ItemRef item{0};
    sDialog->createItem(dialog, id, type, &bounds, nullptr, 0, &item);
    return item;
}

ItemRef createText(DialogRef dialog, int32_t id, const DialogRect& bounds, const char* caption) {
    const ItemRef item = createControl(dialog, id, kTextStaticType, bounds);
    sItem->setText(item, caption);
    return item;
}

ItemRef createPushButton(DialogRef dialog, const PushButtonRow& row) {
    const ItemRef item = createControl(dialog, row.id, kTextPushButtonType, row.bounds);
    sItem->setText(item, row.caption);
    if (row.notify != nullptr) sItem->setNotifyProc(item, row.notify);
    return item;
}

ItemRef createFlag(DialogRef dialog, const char* type, const FlagRow& row, void* block,
                   ItemNotifyProc notify) {
    const ItemRef item = createControl(dialog, row.id, type, row.bounds);
    if (row.caption != nullptr) sItem->setText(item, row.caption);
    // Any nonzero field shows as 1: a field holding 5 checks the control, and a later readFlag
    // stores 1 in its place.
    sItem->setBooleanValue(item, row.field(block) != 0 ? 1 : 0);
    sItem->setNotifyProc(item, notify);
    return item;
}

void fillPopup(DialogRef dialog, const PopupRow& row, void* block) {
    const ListRef list = sItem->getList(sDialog->getItem(dialog, row.id));
    const int32_t count = static_cast<int32_t>(row.entries.size());
    for (int32_t position = 0; position < count; ++position) {
        EntryRef entry{0};
        sList->insertEntry(list, position, &entry);
        sEntry->setText(entry, row.entries[position]);
        // The position doubles as the identifier, so a field of 2 selects the third entry.
        // Reordering a row's entries therefore changes what an already stored value means.
        sEntry->setId(entry, position);
    }
    const EntryRef chosen = sList->findEntry(list, row.field(block));
    if (chosen.id != 0) sEntry->select(chosen, 1);
}

void setSpinEditRange(ItemRef item, const SpinEditRow& row) {
    if (row.field.integer != nullptr) {
        // Rows keep their limits as floats; for an integer field the cast drops the fraction, so
        // 2.5 would become 2.
        sItem->setMinIntValue(item, static_cast<int32_t>(row.minimum));
        sItem->setMaxIntValue(item, static_cast<int32_t>(row.maximum));
    } else {
        sItem->setMinRealValue(item, row.minimum);
        sItem->setMaxRealValue(item, row.maximum);
    }
}

void setSpinEditFormat(ItemRef item, const SpinEditRow& row) {
    sItem->setUnits(item, 0);
    if (row.field.real != nullptr) sItem->setPrecision(item, 2);
}

void readSpinEdit(DialogRef dialog, const SpinEditRow& row, void* block) {
    const ItemRef item = sDialog->getItem(dialog, row.id);
    // The SpinField constructors set one accessor and leave the other null, so testing the integer
    // one is enough to choose the host call that matches the field's type.
    if (row.field.integer != nullptr) {
        row.field.integer(block) = sItem->getIntValue(item);
    } else {
        row.field.real(block) = sItem->getRealValue(item);
    }
}

void writeSpinEdit(ItemRef item, const SpinEditRow& row, void* block) {
    if (row.field.integer != nullptr) {
        sItem->setIntValue(item, row.field.integer(block));
    } else {
        sItem->setRealValue(item, row.field.real(block));
    }
}

void readFlag(DialogRef dialog, const FlagRow& row, void* block) {
    row.field(block) = sItem->getBooleanValue(sDialog->getItem(dialog, row.id)) != 0 ? 1 : 0;
}

void writeFlag(DialogRef dialog, const FlagRow& row, void* block) {
    sItem->setBooleanValue(sDialog->getItem(dialog, row.id), row.field(block) != 0 ? 1 : 0);
}

void readPopup(DialogRef dialog, const PopupRow& row, void* block) {
    const EntryRef selected =
        sList->getSelectedEntry(sItem->getList(sDialog->getItem(dialog, row.id)));
    if (selected.id != 0) row.field(block) = sEntry->getId(selected);
}

void writePopup(DialogRef dialog, const PopupRow& row, void* block) {
    const ListRef list = sItem->getList(sDialog->getItem(dialog, row.id));
    const EntryRef entry = sList->findEntry(list, row.field(block));
    if (entry.id != 0) sEntry->select(entry, 1);
}
