// What a person sees of a dialog: every item with its kind, place, visibility, enable state,
// text, the label beside it, its value, range, decimals and popup entries. The command line
// lists it (`nql controls`) and the studio draws the dialog from it, so both describe a dialog
// alike.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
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

// Every item as it is now, each with its row label and its name (host/dialogs/item_names.h).
nlohmann::json describeItems(const std::vector<DialogItem*>& items);

// The same as JSON text, for a dialog described again after every action: an item whose look
// has not changed since the last description keeps its text, and the labels and names are
// found again only when the layout they are read from changed (an item moved, showed, hid or
// changed its words), so a description costs what changed rather than the whole dialog.
class DialogDescriber {
  public:
    // `pages`, when given, lists for each item (in the dialog's order) the page buttons after
    // whose click it shows, as findPages found them in an earlier opening of the same dialog.
    const std::string& describe(const std::vector<DialogItem*>& items,
                                const std::vector<std::vector<int32_t>>* pages = nullptr);

    // The description's version: it grows whenever describe() finds an item changed.
    uint64_t version() const { return version_; }
    // The items described anew since an earlier version, as JSON text
    // `[{"index": I, "item": {...}}, ...]`, so a reader holding that version's description can
    // bring it up to date; nothing when this describer cannot tell (the dialog has had another
    // number of items since, or the version is not one it made).
    std::optional<std::string> changedSince(uint64_t version) const;

  private:
    // What labels and names are read from: an item's place, kind, words and whether it shows.
    struct Layout {
        uint32_t ref = 0;
        std::string type;
        std::array<int32_t, 4> bounds{};
        bool visible = false;
        bool page = false, pick = false;
        std::string text;
        std::string firstEntry;  // a popup's name may come from it
        bool matches(const DialogItem& item) const;
        static Layout of(const DialogItem& item);
    };
    // The labels and names of the items, found again when the layout changed.
    void readLayout(const std::vector<DialogItem*>& items);

    struct Look {
        std::array<int32_t, 4> bounds{};
        bool visible = false, enabled = false, state = false;
        std::string text;
        double number = 0;
        std::optional<double> minimum, maximum;
        int32_t precision = -1;
        std::optional<size_t> selected;
        std::vector<std::string> entries;
        std::string label, name;
        std::vector<int32_t> pages;
        // Whether the item, with this label, name and pages, still looks like this.
        bool shows(const DialogItem& item, const std::string& itemLabel,
                   const std::string& itemName, const std::vector<int32_t>& itemPages) const;
        static Look of(const DialogItem& item, std::string label, std::string name,
                       std::vector<int32_t> pages);
    };
    struct Described {
        uint32_t ref = 0;
        Look look;
        std::string json;
        uint64_t version = 0;  // when it was described
    };
    std::vector<Described> described_;  // in the order of the items
    std::string json_;                  // all of them
    uint64_t version_ = 0;
    uint64_t countSince_ = 0;  // the version since which the dialog has had its number of items
    std::vector<Layout> layout_;
    std::vector<std::string> labels_, names_;  // in the order of the items
};

}  // namespace nql::host
