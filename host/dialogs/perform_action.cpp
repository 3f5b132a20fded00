/*
 * Carries out one textual action on a dialog. The target is resolved to an item reference first,
 * by id or by shown name, then the action's kind and, for a set, the item's type choose the
 * manager call. Text values are parsed strictly before the manager is called, so a refused value
 * leaves the dialog as it was. Failures come back as a message, and an empty optional means the
 * action was passed on.
 */
#include "host/dialogs/perform_action.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/item_names.h"

namespace nql::host {

namespace {

// A value typed on the command line, as a person types it into a field: blanks around it do
// not count.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string trimmedLower(const std::string& text) {
    std::string result = trimmed(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::optional<int32_t> wholeNumber(const std::string& typed) {
    const std::string text = trimmed(typed);
    int32_t value = 0;
    // The whole text must be digits with an optional minus: "12a" stops early and "+5" does not
    // start, so both give nothing, as does a number too large for int32_t.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> realNumber(const std::string& typed) {
    const std::string text = trimmed(typed);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Trailing characters are refused, and so are "inf", "nan" and a value that overflows, such as
    // "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The entry a user names: its index, its exact text, or its text ignoring case and blanks.
std::optional<size_t> entryNamed(const DialogItem& popup, const std::string& name) {
    // A whole number is only ever an index from 0: with three entries "2" is the last and "3"
    // finds nothing, even if an entry's text is "3".
    if (auto index = wholeNumber(name)) {
        if (*index >= 0 && static_cast<size_t>(*index) < popup.entries.size()) return *index;
        return std::nullopt;
    }
    // Exact text goes first over all entries, so "b" finds the entry "b" even when "B" stands
    // before it.
    for (size_t i = 0; i < popup.entries.size(); ++i) {
        if (popup.entries[i].text == name) return i;
    }
    for (size_t i = 0; i < popup.entries.size(); ++i) {
        if (trimmedLower(popup.entries[i].text) == trimmedLower(name)) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> performAction(DialogManager& manager, Dialog& dialog,
                                         const DialogAction& action) {
    return performAction(manager, dialog, action, nullptr);
}

// A non-null `notes` gains a line when a typed number lay outside the spin edit's range; that
// action still counts as done.
std::optional<std::string> performAction(DialogManager& manager, Dialog& dialog,
                                         const DialogAction& action,
                                         std::vector<std::string>* notes) {
    ItemRef target{0};
    // A target that reads as a whole number is taken as an id and never tried as a name.
    if (auto id = wholeNumber(action.target)) {
        target = manager.itemById(dialog.ref, *id);
    } else {
        const NameLookup named = findNamedItem(manager.items(dialog), action.target);
        if (named.item == nullptr) return named.failure;
        target = named.item->ref;
    }
    DialogItem* item = manager.item(target);
    if (item == nullptr) return "no item " + action.target + " in the dialog";

    switch (action.kind) {
        case DialogAction::Kind::click:
            manager.click(target);
            return std::nullopt;
        case DialogAction::Kind::pick:
            manager.track(target, action.h, action.v, kTrackMouseDown);
            return std::nullopt;
        case DialogAction::Kind::set:
            break;
    }

    const std::string where = "item " + action.target + " (" + item->type + ")";
    if (item->type == kSpinEditType) {
        auto number = realNumber(action.value);
        if (!number) return where + " takes a number, not '" + action.value + "'";
        // Copied before typing, so the check below uses the range that held when the number was
        // entered.
        const SpinValue range = item->number;
        manager.type(target, *number);
        // Compares the typed number, not the result: with a range of 0 to 100, 150 is noted, while
        // 50 is not, whatever the item then holds.
        const bool beyond = (range.minimum && *number < *range.minimum) ||
                            (range.maximum && *number > *range.maximum);
        if (beyond && notes != nullptr) {
            // Looked up afresh after typing, and the typed number stands in if the item is gone.
            DialogItem* typed = manager.item(target);
            char text[160];
            // A missing bound prints as an infinity, and a long target or value is cut to fit the
            // buffer.
            std::snprintf(text, sizeof text, "%s: %s is beyond %g..%g; the dialog took %g",
                          action.target.c_str(), trimmed(action.value).c_str(),
                          range.minimum.value_or(-HUGE_VAL), range.maximum.value_or(HUGE_VAL),
                          typed != nullptr ? typed->number.value : *number);
            notes->push_back(text);
        }
    } else if (item->type == kCheckBoxType || item->type == kRadioButtonType) {
        const std::string state = trimmed(action.value);
        if (state != "0" && state != "1") {
            return where + " takes 0 or 1, not '" + action.value + "'";
        }
        manager.setState(target, state == "1");
    } else if (item->type == kPopupListType) {
        auto entry = entryNamed(*item, action.value);
        if (!entry) return where + " has no entry '" + action.value + "'";
        manager.choose(target, *entry);
    } else {
        return where + " holds no value to set";
    }
    return std::nullopt;
}

}  // namespace nql::host
