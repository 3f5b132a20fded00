// nql controls: every item of a filter's dialog as its initialisation left it.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "host/dialogs/dialog_description.h"
#include "host/dialogs/dialog_manager.h"
#include "host/document/default_document.h"
#include "host/runtime/filter_call.h"

namespace nql::app {

namespace {

// Captures the dialog after its initialisation, finds its pages, then leaves it with Cancel.
struct ListingDriver : host::DialogDriver {
    nlohmann::json items = nlohmann::json::array();
    std::string title;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        if (title.empty()) {
            title = dialog.title;
            const auto all = manager.items(dialog);
            std::vector<nlohmann::json> rows;
            for (const host::DialogItem* item : all) rows.push_back(host::describeItem(*item));
            // Pages are found by clicking the page buttons; the cancel below takes back whatever
            // that changed.
            const host::ItemPages pages = host::findPages(manager, dialog);
            for (size_t i = 0; i < all.size(); ++i) {
                rows[i]["label"] = host::rowLabel(all, *all[i], &pages);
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
