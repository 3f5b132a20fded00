#include "host/dialogs/item_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "host/dialogs/dialog_description.h"

namespace nql::host {

namespace {

std::string trimmedLower(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    std::string result = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameRow(const ItemRect& a, const ItemRect& b) {
    return a.top < b.bottom && b.top < a.bottom;
}
bool sameColumn(const ItemRect& a, const ItemRect& b) {
    return a.left < b.right && b.left < a.right;
}

// The shown static text nearest the item in a direction, within `gap`.
const DialogItem* nearestText(const std::vector<DialogItem*>& items, const DialogItem& item,
                              bool below, int32_t gap) {
    const DialogItem* best = nullptr;
    int32_t bestDistance = gap + 1;
    for (const DialogItem* text : items) {
        if (text->type != kTextStaticType || !text->visible || text->text.empty()) continue;
        if (!sameColumn(text->bounds, item.bounds)) continue;
        const int32_t distance =
            below ? text->bounds.top - item.bounds.bottom : item.bounds.top - text->bounds.bottom;
        if (distance >= 0 && distance < bestDistance) {
            best = text;
            bestDistance = distance;
        }
    }
    return best;
}

// The shown item just left of this one on its row, pick buttons aside (they sit between a
// field and the next).
const DialogItem* leftNeighbour(const std::vector<DialogItem*>& items, const DialogItem& item) {
    const DialogItem* best = nullptr;
    for (const DialogItem* other : items) {
        if (other == &item || !other->visible || other->type == kTextStaticType ||
            isPickButton(*other)) {
            continue;
        }
        if (!sameRow(other->bounds, item.bounds) || other->bounds.right > item.bounds.left)
            continue;
        if (best == nullptr || other->bounds.right > best->bounds.right) best = other;
    }
    return best;
}

std::string kindWords(const DialogItem& item) {
    std::string kind = item.type;
    if (kind.starts_with("ADM ")) kind = kind.substr(4);
    if (kind.ends_with(" Type")) kind = kind.substr(0, kind.size() - 5);
    std::transform(kind.begin() + 1, kind.end(), kind.begin() + 1,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kind + " " + std::to_string(item.id);
}

// A popup's name from its entries, when it has no words beside it: "Presets" for a list that
// starts with "Reset"; else the caption its first entry carries before " - " (" Stops - current
// first" is "Stops"), or after it when that caption is a number (" 1 - No overlay").
std::string popupName(const DialogItem& popup) {
    if (popup.entries.empty()) return "";
    const std::string first = trimmed(popup.entries.front().text);
    if (trimmedLower(first) == "reset") return "Presets";
    const auto dash = first.find(" - ");
    if (dash == std::string::npos) return "";
    const std::string caption = trimmed(first.substr(0, dash));
    const bool hasLetter = std::any_of(caption.begin(), caption.end(),
                                       [](unsigned char c) { return std::isalpha(c); });
    return hasLetter ? caption : trimmed(first.substr(dash + 3));
}

class Namer {
  public:
    explicit Namer(const std::vector<DialogItem*>& items) : items_(items) {}

    std::string baseName(const DialogItem& item) {
        if (auto found = names_.find(&item); found != names_.end()) return found->second;
        names_[&item] = "";  // a row that leads back to itself names nothing
        const std::string name = nameOf(item);
        names_[&item] = name;
        return name;
    }

  private:
    bool isPageCaption(const DialogItem& text) {
        for (const DialogItem* button : items_) {
            if (button->visible && isPageButton(*button) &&
                nearestText(items_, *button, true, 15) == &text)
                return true;
        }
        return false;
    }

    // Whether the item is named by its row, so the items right of it share the name.
    bool namedByRow(const DialogItem& item) {
        const std::string name = baseName(item);
        return !name.empty() && rowNamed_.contains(&item);
    }

    std::string nameOf(const DialogItem& item) {
        const bool ownWords = item.type == kTextPushButtonType || item.type == kTextCheckBoxType ||
                              item.type == kTextRadioButtonType;
        if (ownWords && !trimmed(item.text).empty()) return trimmed(item.text);
        if (isPageButton(item)) {
            if (const DialogItem* caption = nearestText(items_, item, true, 15))
                return trimmed(caption->text) + " page";
        }
        if (isPickButton(item)) return "";  // named after the others (shownItemNames)
        {
            const std::string label = trimmed(rowLabel(items_, item, nullptr));
            if (!label.empty()) {
                rowNamed_.insert(&item);
                return label;
            }
            // A row's second field sits close right of its first.
            constexpr int32_t kColumnGap = 60;
            const DialogItem* left = leftNeighbour(items_, item);
            if (left && item.bounds.left - left->bounds.right <= kColumnGap && namedByRow(*left)) {
                rowNamed_.insert(&item);
                return baseName(*left);
            }
            const DialogItem* caption = nearestText(items_, item, false, 30);
            if (caption && !isPageCaption(*caption)) return trimmed(caption->text);
        }
        if (item.type == kPopupListType) {
            if (std::string name = popupName(item); !name.empty()) return name;
        }
        return kindWords(item);
    }

  public:
    // The name with its place where several items share it. The places are found once for all
    // items, so naming a whole dialog costs its items, not their square.
    std::string numbered(const DialogItem& item) {
        if (!numberedAll_) numberAll();
        const std::string base = baseName(item);
        const auto sharing = groups_.find(trimmedLower(base));
        const size_t count = sharing == groups_.end() ? 0 : sharing->second.size();
        if (count < 2) return base;
        const auto place = places_.find(&item);
        // An item not named itself comes after those that are, as a search among them would put it.
        return base + " #" + std::to_string((place == places_.end() ? count : place->second) + 1);
    }

    static bool named(const DialogItem& item) {
        return item.visible && item.type != kTextStaticType && !isPickButton(item);
    }

  private:
    void numberAll() {
        numberedAll_ = true;
        for (const DialogItem* item : items_) {
            if (named(*item)) groups_[trimmedLower(baseName(*item))].push_back(item);
        }
        for (auto& [key, sharing] : groups_) {
            std::stable_sort(
                sharing.begin(), sharing.end(), [](const DialogItem* a, const DialogItem* b) {
                    return a->bounds.top != b->bounds.top ? a->bounds.top < b->bounds.top
                                                          : a->bounds.left < b->bounds.left;
                });
            for (size_t i = 0; i < sharing.size(); ++i) places_[sharing[i]] = i;
        }
    }

    const std::vector<DialogItem*>& items_;
    bool numberedAll_ = false;
    std::map<std::string, std::vector<const DialogItem*>> groups_;  // named items by their name
    std::map<const DialogItem*, size_t> places_;                    // each one's place among them
    std::map<const DialogItem*, std::string> names_;
    std::set<const DialogItem*> rowNamed_;
};

}  // namespace

std::vector<NamedItem> shownItemNames(const std::vector<DialogItem*>& items) {
    Namer namer(items);
    std::vector<NamedItem> named;
    for (DialogItem* item : items) {
        if (!item->visible || item->type == kTextStaticType) continue;
        std::string name;
        if (!isPickButton(*item)) {
            name = namer.numbered(*item);
        } else if (const DialogItem* left = leftNeighbour(items, *item)) {
            name = "Pick " + namer.numbered(*left);
        } else {
            name = kindWords(*item);
        }
        named.push_back({item, name});
    }
    return named;
}

NameLookup findNamedItem(const std::vector<DialogItem*>& items, const std::string& name) {
    const std::vector<NamedItem> named = shownItemNames(items);
    const std::string wanted = trimmedLower(name);
    std::vector<const NamedItem*> found;
    for (const NamedItem& entry : named) {
        if (trimmedLower(entry.name) == wanted) return {entry.item, ""};
    }
    // A shared name without its place: refused, naming the candidates.
    for (const NamedItem& entry : named) {
        if (trimmedLower(entry.name).starts_with(wanted + " #")) found.push_back(&entry);
    }
    if (found.empty()) {
        return {nullptr, "no item named '" + trimmed(name) +
                             "' shows in the dialog (nql controls lists the names)"};
    }
    std::string candidates;
    for (const NamedItem* entry : found) {
        candidates += (candidates.empty() ? "" : ", ") + ("'" + entry->name + "'");
    }
    return {nullptr, "'" + trimmed(name) + "' names several items: " + candidates};
}

}  // namespace nql::host
