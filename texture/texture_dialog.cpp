// The texture dialog's initialisation: the empty frame from the resources gets its size, its
// saved place and all 121 controls, then shows the page the block names.
#include "texture/texture_dialog.h"

#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

namespace {

ItemRef createControl(DialogRef dialog, int32_t id, const char* type, const DialogRect& bounds) {
    ItemRef item{0};
    sDialog->createItem(dialog, id, type, &bounds, nullptr, 0, &item);
    return item;
}

// Controls are made visible; those of pages 2 to 6 wait hidden until their page is chosen.
void hideUnlessOnFirstPage(ItemRef item, int32_t id) {
    if (pageOfControl(id) > 1) sItem->show(item, 0);
}

void setSpinEditValue(ItemRef item, const SpinEditRow& row, const TextureParams& p) {
    if (row.intField != nullptr) {
        sItem->setIntValue(item, p.*row.intField);
    } else {
        sItem->setRealValue(item, p.*row.floatField);
    }
}

void setSpinEditRange(ItemRef item, const SpinEditRow& row) {
    if (row.intField != nullptr) {
        sItem->setMinIntValue(item, static_cast<int32_t>(row.minimum));
        sItem->setMaxIntValue(item, static_cast<int32_t>(row.maximum));
    } else {
        sItem->setMinRealValue(item, row.minimum);
        sItem->setMaxRealValue(item, row.maximum);
    }
}

void createSpinEdit(DialogRef dialog, const SpinEditRow& row, const TextureParams& p) {
    const ItemRef item = createControl(dialog, row.id, kSpinEditType, row.bounds);
    if (row.id == kViewZoomSpinEditId) {
        // The view zoom gets its range before its value.
        sItem->setUnits(item, 0);
        setSpinEditRange(item, row);
        sItem->setPrecision(item, 2);
        setSpinEditValue(item, row, p);
        sItem->setNotifyProc(item, onViewZoomChanged);
    } else {
        setSpinEditValue(item, row, p);
        setSpinEditRange(item, row);
        sItem->setUnits(item, 0);
        if (row.floatField != nullptr) sItem->setPrecision(item, 2);
        sItem->setNotifyProc(item, onControlChanged);
    }
    hideUnlessOnFirstPage(item, row.id);
}

void createStaticText(DialogRef dialog, int32_t id, const DialogRect& bounds, const char* text) {
    const ItemRef item = createControl(dialog, id, kTextStaticType, bounds);
    sItem->setText(item, text);
    hideUnlessOnFirstPage(item, id);
}

void createPopup(DialogRef dialog, const PopupRow& row) {
    const ItemRef item = createControl(dialog, row.id, kPopupListType, row.bounds);
    if (row.id == kPresetPopupId) sItem->setNotifyProc(item, onPresetChosen);
    hideUnlessOnFirstPage(item, row.id);
}

void createPushButton(DialogRef dialog, const PushButtonRow& row) {
    const ItemRef item = createControl(dialog, row.id, kTextPushButtonType, row.bounds);
    if (row.notify != nullptr) sItem->setNotifyProc(item, row.notify);
    sItem->setText(item, row.caption);
}

void createCheckBox(DialogRef dialog, const CheckBoxRow& row, const TextureParams& p) {
    const ItemRef item = createControl(dialog, row.id, kTextCheckBoxType, row.bounds);
    sItem->setBooleanValue(item, p.*row.field != 0 ? 1 : 0);
    sItem->setNotifyProc(item, onControlChanged);
    sItem->setText(item, row.caption);
    hideUnlessOnFirstPage(item, row.id);
}

void createPickButton(DialogRef dialog, const PickButtonRow& row) {
    const ItemRef item = createControl(dialog, row.id, kPicturePushButtonType, row.bounds);
    sItem->setTrackProc(item, onPickTrack);
    hideUnlessOnFirstPage(item, row.id);
}

// Every entry at its position with the position as identifier, then the field's entry selected.
void fillPopup(DialogRef dialog, const PopupRow& row, const TextureParams& p) {
    const ListRef list = sItem->getList(sDialog->getItem(dialog, row.id));
    const int32_t count = static_cast<int32_t>(row.entries.size());
    for (int32_t position = 0; position < count; ++position) {
        EntryRef entry{0};
        sList->insertEntry(list, position, &entry);
        sEntry->setText(entry, row.entries[position]);
        sEntry->setId(entry, position);
    }
    const EntryRef chosen = sList->findEntry(list, p.*row.field);
    if (chosen.id != 0) sEntry->select(chosen, 1);
}

}  // namespace

NqlResult initTextureDialog(DialogRef dialog) {
    TextureParams& p = *static_cast<TextureParams*>(sDialog->getUserData(dialog));

    if (p.dialogBoundsValid != 0) {
        const DialogRect saved = {p.dialogLeft, p.dialogTop, p.dialogRight, p.dialogBottom};
        sDialog->setBoundsRect(dialog, &saved);
    }
    sDialog->setSize(dialog, kTextureDialogWidth, kTextureDialogHeight);

    for (const SpinEditRow& row : kSpinEdits) createSpinEdit(dialog, row, p);
    for (const StaticTextRow& row : kStaticTexts) {
        createStaticText(dialog, row.id, row.bounds, row.caption);
    }
    for (const PopupRow& row : kPopups) createPopup(dialog, row);
    for (const PushButtonRow& row : kPushButtons) createPushButton(dialog, row);
    for (const CheckBoxRow& row : kCheckBoxes) createCheckBox(dialog, row, p);
    for (const PickButtonRow& row : kPickButtons) createPickButton(dialog, row);
    for (const PageRow& page : kPages) {
        const ItemRef button =
            createControl(dialog, page.buttonId, kPicturePushButtonType, page.buttonBounds);
        sItem->setNotifyProc(button, onPageButton);
    }
    for (const PageRow& page : kPages) {
        createStaticText(dialog, page.captionId, page.captionBounds, page.caption);
    }

    for (int32_t id : kPopupFillOrder) {
        const PopupRow& row = *popupRow(id);
        sItem->setNotifyProc(sDialog->getItem(dialog, id), onControlChanged);
        fillPopup(dialog, row, p);
    }
    fillPopup(dialog, *popupRow(kPresetPopupId), p);

    // Nothing enables OK again: the host keeps a disabled OK operable, and onOkButton ends the
    // dialog through the host's handling of item 1.
    sItem->enable(sDialog->getItem(dialog, kOkItemId), 0);

    refreshActivePage(dialog, p);
    return kNoError;
}
