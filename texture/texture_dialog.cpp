// The texture dialog's initialisation: the empty frame from the resources gets its size, its
// saved place and all 121 controls, then shows the page the block names.
#include "texture/texture_dialog.h"

#include "shell/dialog_controls.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

namespace {

// Controls are made visible; those of pages 2 to 6 wait hidden until their page is chosen.
void hideUnlessOnFirstPage(ItemRef item, int32_t id) {
    if (pageOfControl(id) > 1) sItem->show(item, 0);
}

void createSpinEdit(DialogRef dialog, const SpinEditRow& row, TextureParams& p) {
    const ItemRef item = createControl(dialog, row.id, kSpinEditType, row.bounds);
    if (row.id == kViewZoomSpinEditId) {
        // The view zoom gets its range before its value.
        setSpinEditRange(item, row);
        setSpinEditFormat(item, row);
        writeSpinEdit(item, row, &p);
        sItem->setNotifyProc(item, onViewZoomChanged);
    } else {
        // The others get their value before their range: a value that is not a number becomes
        // 0 and then the range clamps it.
        writeSpinEdit(item, row, &p);
        setSpinEditRange(item, row);
        setSpinEditFormat(item, row);
        sItem->setNotifyProc(item, onControlChanged);
    }
    hideUnlessOnFirstPage(item, row.id);
}

void createPopup(DialogRef dialog, const PopupRow& row) {
    const ItemRef item = createControl(dialog, row.id, kPopupListType, row.bounds);
    if (row.id == kPresetPopupId) sItem->setNotifyProc(item, onPresetChosen);
    hideUnlessOnFirstPage(item, row.id);
}

void createPickButton(DialogRef dialog, const PickButtonRow<PickValue>& row) {
    const ItemRef item = createControl(dialog, row.id, kPicturePushButtonType, row.bounds);
    sItem->setTrackProc(item, onPickTrack);
    hideUnlessOnFirstPage(item, row.id);
}

}  // namespace

NqlResult initTextureDialog(DialogRef dialog) {
    auto* block = static_cast<TextureParams*>(blockOfDialog(dialog));
    if (block == nullptr) return kHostFailureCode;  // the dialog has nothing to show
    TextureParams& p = *block;

    restoreDialogPlace(dialog, kTexturePlace, &p);
    sDialog->setSize(dialog, kTextureDialogWidth, kTextureDialogHeight);

    for (const SpinEditRow& row : kSpinEdits) createSpinEdit(dialog, row, p);
    for (const TextRow& row : kStaticTexts) {
        hideUnlessOnFirstPage(createText(dialog, row.id, row.bounds, row.caption), row.id);
    }
    for (const PopupRow& row : kPopups) createPopup(dialog, row);
    for (const PushButtonRow& row : kPushButtons) createPushButton(dialog, row);
    for (const FlagRow& row : kCheckBoxes) {
        const ItemRef item = createFlag(dialog, kTextCheckBoxType, row, &p, onControlChanged);
        hideUnlessOnFirstPage(item, row.id);
    }
    for (const PickButtonRow<PickValue>& row : kPickButtons) createPickButton(dialog, row);
    for (const PageRow& page : kPages) {
        const ItemRef button =
            createControl(dialog, page.buttonId, kPicturePushButtonType, page.buttonBounds);
        sItem->setNotifyProc(button, onPageButton);
    }
    for (const PageRow& page : kPages) {
        hideUnlessOnFirstPage(createText(dialog, page.captionId, page.captionBounds, page.caption),
                              page.captionId);
    }

    for (int32_t id : kPopupFillOrder) {
        sItem->setNotifyProc(sDialog->getItem(dialog, id), onControlChanged);
        fillPopup(dialog, *popupRow(id), &p);
    }
    fillPopup(dialog, *popupRow(kPresetPopupId), &p);

    // Nothing enables OK again: the host keeps a disabled OK operable, and onOkButton ends the
    // dialog through the host's handling of item 1.
    sItem->enable(sDialog->getItem(dialog, kOkItemId), 0);

    refreshActivePage(dialog, p);
    return kNoError;
}
