/*
 * Turns dialog items into JSON rows and, for a dialog described over and over, keeps the rows that
 * still hold. describeItem and rowLabel build the parts of one row; describeItems puts them
 * together afresh, while DialogDescriber stores each row's text beside the Look it was made from.
 * Its describe() first lets readLayout() bring the labels and names up to date, then compares item
 * by item, and joins the row texts again only when something changed. Rows, labels, names and
 * layouts are matched by position in the item list, so these vectors have to stay in step.
 * changedSince() reads the version stamped on each row.
 */
#include "host/dialogs/dialog_description.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/item_names.h"

namespace nql::host {

namespace {

// A negative precision counts as 0 decimals: 3.14159 gives "3.14" with precision 2 and "3" with
// -1. Text beyond 63 characters is cut by snprintf.
std::string numberText(double value, int32_t precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision > 0 ? precision : 0, value);
    return text;
}

// Empty for kinds without a value and for a popup with nothing selected. A selection must be an
// index into the entries, as it is used here without a check.
std::string valueText(const DialogItem& item) {
    if (item.type == kSpinEditType) return numberText(item.number.value, item.precision);
    if (item.type == kTextCheckBoxType || item.type == kTextRadioButtonType) {
        return item.state ? "on" : "off";
    }
    if (item.type == kPopupListType && item.selected) return item.entries[*item.selected].text;
    return "";
}

// An empty list shares nothing, not even with another empty list, so two items that showed on no
// page do not count as together.
bool sharePage(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    return std::any_of(a.begin(), a.end(), [&](int32_t page) {
        return std::find(b.begin(), b.end(), page) != b.end();
    });
}

}  // namespace

// Goes through all candidates and keeps the one whose right edge is furthest right, which is the
// nearest since none may reach past the item's left edge. With texts ending at 60 and 90 and a
// control starting at 100, the one ending at 90 wins; of two with the same edge the first in the
// list stays.
std::string rowLabel(const std::vector<DialogItem*>& items, const DialogItem& item,
                     const ItemPages* pages) {
    // Dereferences `pages`, so it may be called only where the map is known to be given, as in the
    // choice of `together` below. An item missing from the map has no pages.
    auto pagesOfItem = [&](const DialogItem* which) {
        auto found = pages->find(which);
        return found == pages->end() ? std::vector<int32_t>{} : found->second;
    };
    // A text, a button or a box that shows its own words needs no label.
    const bool namesItself =
        !item.text.empty() && (item.type == kTextStaticType || item.type == kTextPushButtonType ||
                               item.type == kTextCheckBoxType || item.type == kTextRadioButtonType);
    if (namesItself) return "";
    const DialogItem* best = nullptr;
    for (const DialogItem* candidate : items) {
        if (candidate->type != kTextStaticType || candidate == &item) continue;
        // The two vertical spans must overlap by more than an edge: 10 to 24 and 20 to 34 share a
        // row, 10 to 24 and 24 to 38 do not.
        const bool sameRow = candidate->bounds.top < item.bounds.bottom &&
                             item.bounds.top < candidate->bounds.bottom;
        // A label sits just left of its control, not across the dialog.
        constexpr int32_t kLabelGap = 100;
        // For a control starting at 180, a text ending anywhere from 80 to 180 qualifies; one
        // ending at 79 is too far off and one ending at 181 reaches into the control.
        if (!sameRow || candidate->bounds.right > item.bounds.left ||
            item.bounds.left - candidate->bounds.right > kLabelGap) {
            continue;
        }
        // Without pages only the present visibility can tell stacked texts apart, so a hidden
        // control takes a hidden label and a shown one a shown label.
        const bool together = pages == nullptr || pages->empty()
                                  ? candidate->visible == item.visible
                                  : sharePage(pagesOfItem(candidate), pagesOfItem(&item));
        if (!together) continue;
        if (best == nullptr || candidate->bounds.right > best->bounds.right) best = candidate;
    }
    return best != nullptr ? best->text : "";
}

bool isPageButton(const DialogItem& item) {
    return item.type == kPicturePushButtonType && item.notifyProc != nullptr &&
           item.trackProc == nullptr;
}

bool isPickButton(const DialogItem& item) {
    return item.trackProc != nullptr;
}

// An item visible after several clicks collects each button's id in click order; one that never
// shows gets no entry at all. The keys point at the manager's own items, which are destroyed when
// the dialog is unregistered, so the map must not be used after that.
ItemPages findPages(DialogManager& manager, Dialog& dialog) {
    ItemPages pages;
    std::vector<DialogItem*> buttons;
    // The buttons are gathered before the first click, because clicking runs plug-in code that can
    // change the dialog.
    for (DialogItem* item : manager.items(dialog)) {
        if (isPageButton(*item)) buttons.push_back(item);
    }
    for (DialogItem* button : buttons) {
        manager.click(button->ref);
        // A click may end the dialog; the pages found up to then are still returned.
        if (!dialog.open) break;
        // The items are listed anew after each click, so those a procedure has just created are
        // counted too.
        for (const DialogItem* item : manager.items(dialog)) {
            if (item->visible) pages[item].push_back(button->id);
        }
    }
    return pages;
}

// Holds only what the item itself tells. The label, name and pages depend on the other items or on
// an earlier opening, so the callers add them.
nlohmann::json describeItem(const DialogItem& item) {
    nlohmann::json row = {
        {"id", item.id},
        {"kind", item.type},
        {"rect", {item.bounds.left, item.bounds.top, item.bounds.right, item.bounds.bottom}},
        {"visible", item.visible},
        {"enabled", item.enabled},
        {"text", item.text},
        {"value", valueText(item)}};
    if (item.type == kSpinEditType) row["number"] = item.number.value;
    if (item.type == kTextCheckBoxType || item.type == kTextRadioButtonType) {
        row["state"] = item.state;
    }
    if (item.number.minimum || item.number.maximum) {
        row["range"] = {item.number.minimum.value_or(0), item.number.maximum.value_or(0)};
    }
    // A negative precision means that none was set, and the key is left out.
    if (item.precision >= 0) row["decimals"] = item.precision;
    if (item.type == kPopupListType) {
        // Starts as an array so that a popup without entries gives [] rather than null. With no
        // selection the comparison with the index is false for each entry.
        nlohmann::json entries = nlohmann::json::array();
        for (size_t i = 0; i < item.entries.size(); ++i) {
            entries.push_back({{"id", item.entries[i].id},
                               {"text", item.entries[i].text},
                               {"selected", item.selected == i}});
        }
        row["entries"] = entries;
    }
    if (isPickButton(item)) row["pick"] = true;
    return row;
}

namespace {

// Indexes the names by item, for callers that go through the items in their own order. An item
// that received no name is absent, and the callers write "" for it.
std::map<const DialogItem*, std::string> namesOf(const std::vector<DialogItem*>& items) {
    std::map<const DialogItem*, std::string> names;
    for (const NamedItem& named : shownItemNames(items)) names.emplace(named.item, named.name);
    return names;
}

}  // namespace

// Keeps nothing between calls. Without a page map, rowLabel pairs texts and controls by whether
// they are visible now.
nlohmann::json describeItems(const std::vector<DialogItem*>& items) {
    const auto names = namesOf(items);
    nlohmann::json rows = nlohmann::json::array();
    for (const DialogItem* item : items) {
        nlohmann::json row = describeItem(*item);
        row["label"] = rowLabel(items, *item, nullptr);
        const auto name = names.find(item);
        row["name"] = name == names.end() ? "" : name->second;
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

bool sameEntries(const std::vector<std::string>& texts, const std::vector<PopupEntry>& entries) {
    // Equal lengths first, so that one index is valid in both lists below.
    if (texts.size() != entries.size()) return false;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != entries[i].text) return false;
    }
    return true;
}

}  // namespace

// Decides whether a stored row may be used again. A property added to the JSON row has to be
// compared here and stored by of() as well, or a change in it would leave the old text in place.
bool DialogDescriber::Look::shows(const DialogItem& item, const std::string& itemLabel,
                                  const std::string& itemName,
                                  const std::vector<int32_t>& itemPages) const {
    const ItemRect& box = item.bounds;
    return bounds == std::array<int32_t, 4>{box.left, box.top, box.right, box.bottom} &&
           visible == item.visible && enabled == item.enabled && state == item.state &&
           text == item.text && number == item.number.value && minimum == item.number.minimum &&
           maximum == item.number.maximum && precision == item.precision &&
           selected == item.selected && sameEntries(entries, item.entries) && label == itemLabel &&
           name == itemName && pages == itemPages;
}

DialogDescriber::Look DialogDescriber::Look::of(const DialogItem& item, std::string label,
                                                std::string name, std::vector<int32_t> pages) {
    const ItemRect& box = item.bounds;
    // The values follow the declaration order of Look's members. Neighbours such as label and name
    // have the same type, so swapping them would still compile.
    Look look{{box.left, box.top, box.right, box.bottom},
              item.visible,
              item.enabled,
              item.state,
              item.text,
              item.number.value,
              item.number.minimum,
              item.number.maximum,
              item.precision,
              item.selected,
              {},
              std::move(label),
              std::move(name),
              std::move(pages)};
    for (const PopupEntry& entry : item.entries) look.entries.push_back(entry.text);
    return look;
}

// Also records whether the item is a page or pick button, so giving an item another procedure can
// count as a change of layout.
DialogDescriber::Layout DialogDescriber::Layout::of(const DialogItem& item) {
    const ItemRect& box = item.bounds;
    return {item.ref.id,
            item.type,
            {box.left, box.top, box.right, box.bottom},
            item.visible,
            isPageButton(item),
            isPickButton(item),
            item.text,
            item.entries.empty() ? std::string() : item.entries.front().text};
}

// The first entry is compared through a string_view, which saves copying the text for each item at
// each description.
bool DialogDescriber::Layout::matches(const DialogItem& item) const {
    const ItemRect& box = item.bounds;
    return ref == item.ref.id && visible == item.visible &&
           bounds == std::array<int32_t, 4>{box.left, box.top, box.right, box.bottom} &&
           page == isPageButton(item) && pick == isPickButton(item) && type == item.type &&
           text == item.text &&
           firstEntry == (item.entries.empty() ? std::string_view() : item.entries.front().text);
}

// One difference anywhere rebuilds everything, because a text that moved or hid can change the
// label of another item.
void DialogDescriber::readLayout(const std::vector<DialogItem*>& items) {
    // The sizes are compared first: std::equal reads `items` for as many elements as layout_ has.
    const bool same = layout_.size() == items.size() &&
                      std::equal(layout_.begin(), layout_.end(), items.begin(),
                                 [](const Layout& layout, const DialogItem* item) {
                                     return layout.matches(*item);
                                 });
    if (same) return;
    layout_.clear();
    labels_.clear();
    names_.clear();
    // Only static texts label other items.
    std::vector<DialogItem*> texts;
    for (DialogItem* item : items) {
        if (item->type == kTextStaticType) texts.push_back(item);
    }
    const auto names = namesOf(items);
    for (const DialogItem* item : items) {
        // The three vectors grow together, so one index finds an item's layout, label and name.
        // The shortened list yields the same labels, as rowLabel passes over other kinds anyway.
        layout_.push_back(Layout::of(*item));
        labels_.push_back(rowLabel(texts, *item, nullptr));
        const auto found = names.find(item);
        names_.push_back(found == names.end() ? "" : found->second);
    }
}

const std::string& DialogDescriber::describe(const std::vector<DialogItem*>& items,
                                             const std::vector<std::vector<int32_t>>* pages) {
    // Has to come first: the loop below reads labels_ and names_ by index.
    readLayout(items);
    // Pages are paired with items by position, so a list of another length is ignored as a whole.
    const bool withPages = pages != nullptr && pages->size() == items.size();
    static const std::vector<int32_t> noPages;
    // False on the first call and when the number of items differs. That alone forces a new text,
    // since after the last item is removed no remaining row would look changed.
    const bool counted = !json_.empty() && described_.size() == items.size();
    bool changed = !counted;
    // All rows described in this call get the same version, and version_ takes it only if
    // something changed.
    const uint64_t next = version_ + 1;
    described_.resize(items.size());
    for (size_t index = 0; index < items.size(); ++index) {
        const DialogItem& item = *items[index];
        const std::vector<int32_t>& itemPages = withPages ? (*pages)[index] : noPages;
        Described& known = described_[index];
        // The reference is checked as well as the look, since another item may now stand at this
        // position.
        if (known.ref == item.ref.id && !known.json.empty() &&
            known.look.shows(item, labels_[index], names_[index], itemPages)) {
            continue;
        }
        nlohmann::json row = describeItem(item);
        row["label"] = labels_[index];
        if (withPages) row["pages"] = itemPages;
        row["name"] = names_[index];
        known = {item.ref.id, Look::of(item, labels_[index], names_[index], itemPages), row.dump(),
                 next};
        changed = true;
    }
    if (changed) {
        version_ = next;
        // Positions from before a change in number no longer fit. If an item is added at version
        // 4, both values become 5, and changedSince(4) gives nothing.
        if (!counted) countSince_ = next;
        // Two brackets and a comma for each row, one more than needed: three rows take 5
        // characters beside their texts and use 4.
        size_t size = 2 + described_.size();
        for (const Described& known : described_) size += known.json.size();
        json_.clear();
        json_.reserve(size);
        json_ += '[';
        for (const Described& known : described_) {
            if (json_.size() > 1) json_ += ',';
            json_ += known.json;
        }
        json_ += ']';
    }
    // The reference stays with the describer, and the next call may change the text behind it.
    return json_;
}

// Rows stamped after `version` are sent: for a reader at 5, a row described at 7 is included and
// one described at 5 is not. A reader that is up to date gets "[]".
std::optional<std::string> DialogDescriber::changedSince(uint64_t version) const {
    if (version < countSince_ || version > version_) return std::nullopt;
    std::string json = "[";
    for (size_t index = 0; index < described_.size(); ++index) {
        const Described& known = described_[index];
        if (known.version <= version) continue;
        if (json.size() > 1) json += ',';
        json += "{\"index\":" + std::to_string(index) + ",\"item\":";
        // The stored text is already JSON and goes in as it is, without being parsed again.
        json += known.json;
        json += '}';
    }
    return json + "]";
}

}  // namespace nql::host
