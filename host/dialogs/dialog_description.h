// What a person sees of a dialog: every item with its kind, place, visibility, enable state,
// text, the label beside it, its value, range, decimals and popup entries. The command line
// lists it (`nql controls`) and the studio draws the dialog from it, so both describe a dialog
// alike.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dialogs/dialog_model.h"

namespace nql::host {

class DialogManager;

// For every item, the page buttons after whose click it shows.
using ItemPages = std::map<const DialogItem*, std::vector<int32_t>>;

// Finds the pages by clicking every page button in turn: it changes the dialog, so it is for a
// dialog that is cancelled afterwards.
ItemPages findPages(DialogManager& manager, Dialog& dialog);

// Page buttons as the host can tell them: picture buttons that answer a click (a notify
// procedure) rather than the pointer (a tracking procedure).
bool isPageButton(const DialogItem& item);
// Pick buttons: items that track the pointer.
bool isPickButton(const DialogItem& item);

// One item as JSON: id, kind, rect, visible, enabled, text, value (as shown), number or state,
// range, decimals, entries, pick.
nlohmann::json describeItem(const DialogItem& item);

// The static text on the same row, left of the item and nearest to it; where pages stack texts
// on one place, the one shown on a page with the item (with the pages found), else the one that
// shows as the item does.
std::string rowLabel(const std::vector<DialogItem*>& items, const DialogItem& item,
                     const ItemPages* pages);

// Every item as it is now, each with its row label.
nlohmann::json describeItems(const std::vector<DialogItem*>& items);

}  // namespace nql::host
