// The effects dialog's initialisation: the empty frame from the resources gets its saved place,
// its size and all 136 controls, then the selection is collected and the first refresh lays
// the pages out and previews.
#include "effects/effects_dialog.h"

#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "effects/selection_cache.h"
#include "shell/dialog_controls.h"
#include "shell/suites.h"

namespace {

// The range comes before the value, so a value outside it is clamped as it is set.
void createSpinEdit(DialogRef dialog, const SpinEditRow& row, EffectsParams& p) {
    const ItemRef item = createControl(dialog, row.id, kSpinEditType, row.bounds);
    setSpinEditRange(item, row);
    writeSpinEdit(item, row, &p);
    setSpinEditFormat(item, row);
    sItem->setNotifyProc(item,
                         row.id == kViewZoomSpinEditId ? onViewZoomChanged : onControlChanged);
}

}  // namespace

NqlResult initEffectsDialog(DialogRef dialog) {
    auto* block = static_cast<EffectsParams*>(blockOfDialog(dialog));
    if (block == nullptr) return kHostFailureCode;  // the dialog has nothing to show
    EffectsParams& p = *block;

    // The saved rectangle gives the place; the size is always the dialog's own.
    restoreDialogPlace(dialog, kEffectsPlace, &p);
    sDialog->setSize(dialog, kEffectsDialogWidth, kEffectsDialogHeight);
    // The pages are laid out afresh for whatever effect the block holds.
    p.shownEffect = kNoShownEffect;

    for (const SpinEditRow& row : kSpinEdits) createSpinEdit(dialog, row, p);
    for (const TextRow& row : kTexts) createText(dialog, row.id, row.bounds, row.caption);
    for (const PopupRow& row : kPopups) {
        const ItemRef popup = createControl(dialog, row.id, kPopupListType, row.bounds);
        if (row.id == kPresetPopupId) sItem->setNotifyProc(popup, onPresetChosen);
    }
    for (const PickButtonRow<PickValue>& row : kPickButtons) {
        sItem->setTrackProc(createControl(dialog, row.id, kPicturePushButtonType, row.bounds),
                            onPickTrack);
    }
    for (const PushButtonRow& row : kPushButtons) createPushButton(dialog, row);
    for (const FlagRow& row : kCheckBoxes) {
        createFlag(dialog, kTextCheckBoxType, row, &p, onControlChanged);
    }
    for (const FlagRow& row : kRadioButtons) {
        createFlag(dialog, kTextRadioButtonType, row, &p, onControlChanged);
    }
    for (const PageRow& page : kPages) {
        sItem->setNotifyProc(
            createControl(dialog, page.buttonId, kPicturePushButtonType, page.buttonBounds),
            onPageButton);
    }
    for (const PageRow& page : kPages) {
        createText(dialog, page.captionId, page.captionBounds, page.caption);
    }

    for (int32_t id : kPopupFillOrder) {
        fillPopup(dialog, *popupRow(id), &p);
        if (id != kPresetPopupId)
            sItem->setNotifyProc(sDialog->getItem(dialog, id), onControlChanged);
    }

    // Nothing enables OK again; the host keeps a disabled OK operable, so OK still applies.
    sItem->enable(sDialog->getItem(dialog, kOkItemId), 0);

    // Taken now so that every preview and the final run share the same paths.
    collectSelection();
    refreshActivePage(dialog, p);
    return kNoError;
}
