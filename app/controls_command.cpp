// nql controls: every item of a filter's dialog as its initialisation left it.
#include <algorithm>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <tuple>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "host/dialogs/dialog_manager.h"
#include "host/document/default_document.h"
#include "host/runtime/filter_call.h"

namespace nql::app {

namespace {

std::string numberText(double value, int32_t precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", precision > 0 ? precision : 0, value);
    return text;
}

std::string valueText(const host::DialogItem& item) {
    if (item.type == kSpinEditType) return numberText(item.number.value, item.precision);
    if (item.type == kTextCheckBoxType || item.type == kTextRadioButtonType) {
        return item.state ? "on" : "off";
    }
    if (item.type == kPopupListType && item.selected) return item.entries[*item.selected].text;
    return "";
}

// Page buttons as the host can tell them: picture buttons that answer a click (a notify
// procedure) rather than the pointer (a tracking procedure).
bool looksLikePageButton(const host::DialogItem& item) {
    return item.type == kPicturePushButtonType && item.notifyProc != nullptr && item.trackProc == nullptr;
}

// For every item, the page buttons after whose click it shows.
std::map<const host::DialogItem*, std::vector<int32_t>> pagesOf(host::DialogManager& manager,
                                                               host::Dialog& dialog) {
    std::map<const host::DialogItem*, std::vector<int32_t>> pages;
    std::vector<host::DialogItem*> buttons;
    for (host::DialogItem* item : manager.items(dialog)) {
        if (looksLikePageButton(*item)) buttons.push_back(item);
    }
    for (host::DialogItem* button : buttons) {
        manager.click(button->ref);
        if (!dialog.open) break;
        for (const host::DialogItem* item : manager.items(dialog)) {
            if (item->visible) pages[item].push_back(button->id);
        }
    }
    return pages;
}

bool sharePage(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    return std::any_of(a.begin(), a.end(),
                       [&](int32_t page) { return std::find(b.begin(), b.end(), page) != b.end(); });
}

// The static text on the same row, left of the item and nearest to it; where pages stack texts
// on one place, the one shown on a page with the item.
std::string rowLabel(const std::vector<host::DialogItem*>& items, const host::DialogItem& item,
                     const std::map<const host::DialogItem*, std::vector<int32_t>>& pages) {
    auto pagesOfItem = [&](const host::DialogItem* which) {
        auto found = pages.find(which);
        return found == pages.end() ? std::vector<int32_t>{} : found->second;
    };
    // A text, a button or a box that shows its own words needs no label.
    const bool namesItself = !item.text.empty() &&
                             (item.type == kTextStaticType || item.type == kTextPushButtonType ||
                              item.type == kTextCheckBoxType || item.type == kTextRadioButtonType);
    if (namesItself) return "";
    const host::DialogItem* best = nullptr;
    for (const host::DialogItem* candidate : items) {
        if (candidate->type != kTextStaticType || candidate == &item) continue;
        const bool sameRow = candidate->bounds.top < item.bounds.bottom &&
                             item.bounds.top < candidate->bounds.bottom;
        // A label sits just left of its control, not across the dialog.
        constexpr int32_t kLabelGap = 100;
        if (!sameRow || candidate->bounds.right > item.bounds.left ||
            item.bounds.left - candidate->bounds.right > kLabelGap) {
            continue;
        }
        const bool together = pages.empty() ? candidate->visible == item.visible
                                            : sharePage(pagesOfItem(candidate), pagesOfItem(&item));
        if (!together) continue;
        if (best == nullptr || candidate->bounds.right > best->bounds.right) best = candidate;
    }
    return best != nullptr ? best->text : "";
}

// Captures the dialog after its initialisation, finds its pages, then leaves it with Cancel.
struct ListingDriver : host::DialogDriver {
    nlohmann::json items = nlohmann::json::array();
    std::string title;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        if (title.empty()) {
            title = dialog.title;
            const auto all = manager.items(dialog);
            std::vector<nlohmann::json> rows;
            for (const host::DialogItem* item : all) {
                nlohmann::json row = {
                    {"id", item->id},
                    {"kind", item->type},
                    {"rect", {item->bounds.left, item->bounds.top, item->bounds.right, item->bounds.bottom}},
                    {"visible", item->visible},
                    {"enabled", item->enabled},
                    {"text", item->text},
                    {"value", valueText(*item)}};
                if (item->number.minimum || item->number.maximum) {
                    row["range"] = {item->number.minimum.value_or(0), item->number.maximum.value_or(0)};
                }
                if (item->precision >= 0) row["decimals"] = item->precision;
                if (item->type == kPopupListType) {
                    nlohmann::json entries = nlohmann::json::array();
                    for (size_t i = 0; i < item->entries.size(); ++i) {
                        entries.push_back({{"id", item->entries[i].id},
                                           {"text", item->entries[i].text},
                                           {"selected", item->selected == i}});
                    }
                    row["entries"] = entries;
                }
                rows.push_back(std::move(row));
            }
            // Pages are found by clicking the page buttons; the cancel below takes back whatever
            // that changed.
            const auto pages = pagesOf(manager, dialog);
            for (size_t i = 0; i < all.size(); ++i) {
                rows[i]["label"] = rowLabel(all, *all[i], pages);
                auto found = pages.find(all[i]);
                rows[i]["pages"] = found == pages.end() ? std::vector<int32_t>{} : found->second;
                items.push_back(std::move(rows[i]));
            }
        }
        manager.cancel(dialog);
    }
};

void printTable(const nlohmann::json& items, const std::string& title, std::ostream& out) {
    out << "dialog \"" << title << "\", " << items.size() << " items\n";
    for (const nlohmann::json& item : items) {
        const auto& rect = item["rect"];
        out << "  " << item["id"].get<int>() << "  " << item["kind"].get<std::string>() << "  ["
            << rect[0] << "," << rect[1] << "," << rect[2] << "," << rect[3] << "]"
            << (item["visible"].get<bool>() ? "" : " hidden")
            << (item["enabled"].get<bool>() ? "" : " disabled");
        if (!item["label"].get<std::string>().empty()) out << "  label \"" << item["label"].get<std::string>() << "\"";
        if (!item["text"].get<std::string>().empty()) out << "  text \"" << item["text"].get<std::string>() << "\"";
        if (!item["value"].get<std::string>().empty()) out << "  value \"" << item["value"].get<std::string>() << "\"";
        if (item.contains("range")) out << "  range " << item["range"][0] << ".." << item["range"][1];
        if (item.contains("decimals")) out << "  decimals " << item["decimals"];
        if (!item["pages"].empty() && item["pages"].size() < 6) {
            out << "  on page button";
            for (const auto& page : item["pages"]) out << " " << page;
        }
        out << "\n";
        if (item.contains("entries")) {
            for (const nlohmann::json& entry : item["entries"]) {
                out << "      " << (entry["selected"].get<bool>() ? "* " : "  ") << entry["id"]
                    << " \"" << entry["text"].get<std::string>() << "\"\n";
            }
        }
    }
}

}  // namespace

int runControls(host::HostSession& session, host::PluginRecord& plugin, bool json, std::ostream& out) {
    const auto filters = session.filtersOf(plugin.ref);
    if (filters.empty()) throw UsageError(plugin.path + ": the plug-in registered no filter");
    session.openDocument(doc::makeDefaultDocument());
    ListingDriver driver;
    session.setDialogDriver(&driver);
    host::runFilterCall(session, *filters.front());
    session.setDialogDriver(nullptr);
    if (driver.title.empty()) throw UsageError(plugin.path + ": the filter showed no dialog");
    if (json) {
        out << nlohmann::json{{"dialog", driver.title}, {"items", driver.items}}.dump(2) << "\n";
    } else {
        printTable(driver.items, driver.title, out);
    }
    return 0;
}

}  // namespace nql::app
