// The names a person reads off a dialog, so that the command line, recipes and the studio can
// name an item as the dialog shows it rather than by its id. Only the items shown now are named
// (a person acts on what is on the screen; another page's items get their names once its page
// button is clicked), static texts are not named (nothing acts on them). An item's name is, in
// this order:
//  - its own words: a push button's, a check box's or a radio button's text;
//  - a page button: the caption under it and " page" ("Lines 1 page");
//  - its row label: the text left of it on its row, or of the item left of it on that row;
//  - the caption above it (a setting that sits under its own caption);
//  - a pick button: "Pick " and the name of the item left of it;
//  - a popup without words of its own: "Presets" when its first entry is "Reset", else the
//    word its entries share before " - " (" Effect - Average" gives "Effect");
//  - else its kind and id ("Spin edit 39").
// Where items share a name, each takes its place in reading order (top, then left) as " #1",
// " #2", ...: a row of two fields is "Origin1 (p) #1" and "Origin1 (p) #2".
#pragma once

#include <string>
#include <vector>

#include "host/dialogs/dialog_model.h"

namespace nql::host {

struct NamedItem {
    DialogItem* item = nullptr;
    std::string name;
};

// The shown items and their names, in the order of `items`.
std::vector<NamedItem> shownItemNames(const std::vector<DialogItem*>& items);

struct NameLookup {
    DialogItem* item = nullptr;  // null when the name is unknown or ambiguous
    std::string failure;         // then why, with the candidates
};

// The shown item a name stands for, matched ignoring case and blanks around it.
NameLookup findNamedItem(const std::vector<DialogItem*>& items, const std::string& name);

}  // namespace nql::host
