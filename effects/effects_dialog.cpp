// The effects dialog's initialisation: the empty frame from the resources gets its saved place,
// its size and all 136 controls, then the selection is collected and the first refresh lays
// the pages out and previews.
#include "effects/effects_dialog.h"

#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "effects/selection_cache.h"
#include "shell/suites.h"

namespace {

ItemRef createControl(DialogRef dialog, int32_t id, const char* type, const DialogRect& bounds) {
    ItemRef item{0};
    sDialog->createItem(dialog, id, type, &bounds, nullptr, 0, &item);
    return item;
}

void createSpinEdit(DialogRef dialog, const SpinEditRow& row, const EffectsParams& p) {
    const ItemRef item = createControl(dialog, row.id, kSpinEditType, row.bounds);
    if (row.kind == SpinKind::integer) {
        sItem->setMinIntValue(item, static_cast<int32_t>(row.minimum));
        sItem->setMaxIntValue(item, static_cast<int32_t>(row.maximum));
    } else {
        sItem->setMinRealValue(item, row.minimum);
        sItem->setMaxRealValue(item, row.maximum);
    }
    writeSpinEdit(item, row, p);
    sItem->setUnits(item, 0);
    if (row.kind == SpinKind::real) sItem->setPrecision(item, 2);
    sItem->setNotifyProc(item,
                         row.id == kViewZoomSpinEditId ? onViewZoomChanged : onControlChanged);
}

void createText(DialogRef dialog, int32_t id, const DialogRect& bounds, const char* caption) {
    sItem->setText(createControl(dialog, id, kTextStaticType, bounds), caption);
}

void createFlag(DialogRef dialog, const char* type, const FlagRow& row, const EffectsParams& p) {
    const ItemRef item = createControl(dialog, row.id, type, row.bounds);
    if (row.caption != nullptr) sItem->setText(item, row.caption);
    sItem->setBooleanValue(item, fieldAt<int32_t>(p, row.field) != 0 ? 1 : 0);
    sItem->setNotifyProc(item, onControlChanged);
}

void createPushButton(DialogRef dialog, const PushButtonRow& row) {
    const ItemRef item = createControl(dialog, row.id, kTextPushButtonType, row.bounds);
    sItem->setText(item, row.caption);
    if (row.notify != nullptr) sItem->setNotifyProc(item, row.notify);
}

// Every entry at its position with the position as identifier, then the field's entry selected.
void fillPopup(DialogRef dialog, const PopupRow& row, const EffectsParams& p) {
    const ItemRef popup = sDialog->getItem(dialog, row.id);
    const ListRef list = sItem->getList(popup);
    const int32_t count = static_cast<int32_t>(row.entries.size());
    for (int32_t position = 0; position < count; ++position) {
        EntryRef entry{0};
        sList->insertEntry(list, position, &entry);
        sEntry->setText(entry, row.entries[position]);
        sEntry->setId(entry, position);
    }
    const EntryRef chosen = sList->indexEntry(list, fieldAt<int32_t>(p, row.field));
    if (chosen.id != 0) sEntry->select(chosen, 1);
    if (row.id != kPresetPopupId) sItem->setNotifyProc(popup, onControlChanged);
}

}  // namespace

NqlResult initEffectsDialog(DialogRef dialog) {
    EffectsParams& p = *static_cast<EffectsParams*>(sDialog->getUserData(dialog));

    // The saved rectangle gives the place; the size is always the dialog's own.
    if (p.dialogBoundsValid != 0) {
        const DialogRect saved = {p.dialogLeft, p.dialogTop, p.dialogRight, p.dialogBottom};
        sDialog->setBoundsRect(dialog, &saved);
    }
    sDialog->setSize(dialog, kEffectsDialogWidth, kEffectsDialogHeight);
    // The pages are laid out afresh for whatever effect the block holds.
    p.shownEffect = kNoShownEffect;

    for (const SpinEditRow& row : kSpinEdits) createSpinEdit(dialog, row, p);
    for (const TextRow& row : kTexts) createText(dialog, row.id, row.bounds, row.caption);
    for (const PopupRow& row : kPopups) {
        const ItemRef popup = createControl(dialog, row.id, kPopupListType, row.bounds);
        if (row.id == kPresetPopupId) sItem->setNotifyProc(popup, onPresetChosen);
    }
    for (const PickButtonRow& row : kPickButtons) {
        sItem->setTrackProc(createControl(dialog, row.id, kPicturePushButtonType, row.bounds),
                            onPickTrack);
    }
    for (const PushButtonRow& row : kPushButtons) createPushButton(dialog, row);
    for (const FlagRow& row : kCheckBoxes) createFlag(dialog, kTextCheckBoxType, row, p);
    for (const FlagRow& row : kRadioButtons) createFlag(dialog, kTextRadioButtonType, row, p);
    for (const PageRow& page : kPages) {
        sItem->setNotifyProc(
            createControl(dialog, page.buttonId, kPicturePushButtonType, page.buttonBounds),
            onPageButton);
    }
    for (const PageRow& page : kPages) {
        createText(dialog, page.captionId, page.captionBounds, page.caption);
    }

    for (int32_t id : kPopupFillOrder) fillPopup(dialog, *popupRow(id), p);

    // Nothing enables OK again; the host keeps a disabled OK operable, so OK still applies.
    sItem->enable(sDialog->getItem(dialog, kOkItemId), 0);

    // Taken now so that every preview and the final run share the same paths.
    collectSelection();
    refreshActivePage(dialog, p);
    return kNoError;
}
