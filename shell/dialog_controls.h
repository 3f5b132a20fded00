// The dialog machinery both filters share: making the controls of their tables, copying between
// bound controls and the parameter block, the pages, the pick buttons, the dialog's place and
// the view zoom. Every function takes the block as the dialog's user data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shell/api/dialog_suites.h"
#include "shell/api/document_types.h"
#include "shell/dialog_rows.h"
#include "shell/suites.h"

// The block of a dialog or of the dialog an item belongs to; null when the host answers no
// dialog or no user data.
void* blockOfDialog(DialogRef dialog);
void* blockOfItem(ItemRef item);

ItemRef createControl(DialogRef dialog, int32_t id, const char* type, const DialogRect& bounds);
ItemRef createText(DialogRef dialog, int32_t id, const DialogRect& bounds, const char* caption);
// A push button with its caption and, when the row names one, its notifier.
ItemRef createPushButton(DialogRef dialog, const PushButtonRow& row);
// A check box or radio button showing its field, notifying `notify`.
ItemRef createFlag(DialogRef dialog, const char* type, const FlagRow& row, void* block,
                   ItemNotifyProc notify);
// Every entry at its position with the position as identifier, then the field's entry selected.
void fillPopup(DialogRef dialog, const PopupRow& row, void* block);

// A spin edit's range, and its units and decimals (two for a float field).
void setSpinEditRange(ItemRef item, const SpinEditRow& row);
void setSpinEditFormat(ItemRef item, const SpinEditRow& row);

// One bound control from or into its field. A popup with nothing selected leaves its field, and
// a field naming no entry selects none.
void readSpinEdit(DialogRef dialog, const SpinEditRow& row, void* block);
void writeSpinEdit(ItemRef item, const SpinEditRow& row, void* block);
void readFlag(DialogRef dialog, const FlagRow& row, void* block);
void writeFlag(DialogRef dialog, const FlagRow& row, void* block);
void readPopup(DialogRef dialog, const PopupRow& row, void* block);
void writePopup(DialogRef dialog, const PopupRow& row, void* block);

// Shows or hides every control of a list.
void showControls(DialogRef dialog, std::span<const int32_t> ids, int32_t shown);
// The page whose button is `button`, its caption emphasised and the others plain; 0 when the item
// is no page button.
int32_t choosePage(DialogRef dialog, ItemRef button, std::span<const PageRow> pages);
// Sends the control the notification a change by the user would.
void notifyControl(DialogRef dialog, int32_t id);

// The dialog's place as a block keeps it: left, top, right, bottom and whether it was saved.
struct DialogPlace {
    IntField left, top, right, bottom, saved;
};
// Puts the dialog where the block saved it, if it did.
void restoreDialogPlace(DialogRef dialog, const DialogPlace& place, void* block);
// Saves where the dialog is now; a place the host cannot tell leaves the saved one.
void keepDialogPlace(DialogRef dialog, const DialogPlace& place, void* block);

// Zooms the document's first view to `percent`.
void zoomFirstView(float percent);

// The pick button of the table that is `item`, or null.
template <class Value>
const PickButtonRow<Value>* pickButtonOf(DialogRef dialog, ItemRef item,
                                         std::span<const PickButtonRow<Value>> rows) {
    for (const PickButtonRow<Value>& row : rows) {
        if (sDialog->getItem(dialog, row.id) == item) return &row;
    }
    return nullptr;
}

// The artwork point under the pointer of the tracking under way, after the host's own tracking,
// and the first view it was picked in. None when the host could not tell it: the failure is
// kept for the dialog's call (dialog_failure.h), and nothing is picked.
struct PickedPoint {
    ViewRef view;
    RealPoint point;
};
std::optional<PickedPoint> pickPoint(ItemRef item, TrackerRef tracker);
// Degrees of the line from the picked point to the view's centre; none, with the failure kept,
// when the host could not tell the centre.
std::optional<float> angleToViewCentre(const PickedPoint& picked);
