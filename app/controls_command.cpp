// nql controls: every item of a filter's dialog as its initialisation (and the actions given)
// left it, grouped by page, each with the name to use on the command line.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "host/dialogs/dialog_description.h"
#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/item_names.h"
#include "host/dialogs/perform_action.h"
#include "host/document/default_document.h"
#include "host/runtime/filter_call.h"

namespace nql::app {

namespace {

// The names of the items as each page shows them; an item shown on several pages keeps the
// name of the first.
std::map<const host::DialogItem*, std::string> namesOnEveryPage(host::DialogManager& manager,
                                                                host::Dialog& dialog) {
    // The keys are item addresses, which drive looks up again with the pointers it got from
    // manager.items.
    std::map<const host::DialogItem*, std::string> names;
    auto add = [&] {
        // emplace leaves a key that is already there alone, which is how the first page's name
        // wins.
        for (const host::NamedItem& named : host::shownItemNames(manager.items(dialog)))
            names.emplace(named.item, named.name);
    };
    add();
    for (host::DialogItem* button : manager.items(dialog)) {
        // If a click closes the dialog, the buttons left are passed over.
        if (!host::isPageButton(*button) || !dialog.open) continue;
        manager.click(button->ref);
        add();
    }
    return names;
}

// Plays the actions, captures the dialog, finds its pages and names, then leaves it with Cancel.
struct ListingDriver : host::DialogDriver {
    std::vector<host::DialogAction> actions;
    // Set when an action fails or the dialog closes early; runControls throws it as a UsageError
    // once the filter call has returned, rather than from inside the callback.
    std::optional<std::string> failure;
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json pages = nlohmann::json::array();
    // Doubles as the mark that a dialog has been captured: drive fills it before the actions, and
    // runControls takes an empty one to mean that no dialog came up.
    std::string title;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        // With the title set, a dialog that comes later is not listed and falls through to the
        // cancel at the end.
        if (title.empty()) {
            title = dialog.title;
            for (const host::DialogAction& action : actions) {
                if (!dialog.open) break;
                failure = host::performAction(manager, dialog, action);
                if (failure) break;
            }
            if (!dialog.open || failure) {
                // A failure reported by performAction is kept, since it says more than the closing
                // does.
                if (!failure) failure = "the actions closed the dialog";
                if (dialog.open) manager.cancel(dialog);
                return;
            }
            const auto all = manager.items(dialog);
            std::vector<nlohmann::json> rows;
            // Described before findPages and namesOnEveryPage click through the pages, so the rows
            // hold the state the actions left.
            for (const host::DialogItem* item : all) rows.push_back(host::describeItem(*item));
            // Pages are found by clicking the page buttons; the cancel below takes back whatever
            // that changed.
            const host::ItemPages itemPages = host::findPages(manager, dialog);
            const auto names = namesOnEveryPage(manager, dialog);
            for (size_t i = 0; i < all.size(); ++i) {
                rows[i]["label"] = host::rowLabel(all, *all[i], &itemPages);
                auto found = itemPages.find(all[i]);
                // An item found on no page gets an empty list, which printTable groups with those
                // on every page.
                rows[i]["pages"] =
                    found == itemPages.end() ? std::vector<int32_t>{} : found->second;
                auto name = names.find(all[i]);
                rows[i]["name"] = name == names.end() ? "" : name->second;
                // Must come before the move below, which takes away the row this reads the name
                // from.
                if (host::isPageButton(*all[i]))
                    pages.push_back({{"id", all[i]->id}, {"name", rows[i]["name"]}});
                items.push_back(std::move(rows[i]));
            }
        }
        if (dialog.open) manager.cancel(dialog);
    }
};

// Range, decimals and entries are optional and need the contains check, because operator[] on a
// const json must not be given a missing key. Strings go through get, as streaming the json itself
// would add its own quotes.
void printItem(const nlohmann::json& item, std::ostream& out) {
    const auto& rect = item["rect"];
    out << "  " << item["id"].get<int>() << "  " << item["kind"].get<std::string>() << "  ["
        << rect[0] << "," << rect[1] << "," << rect[2] << "," << rect[3] << "]"
        << (item["visible"].get<bool>() ? "" : " hidden")
        << (item["enabled"].get<bool>() ? "" : " disabled");
    if (!item["name"].get<std::string>().empty())
        out << "  name \"" << item["name"].get<std::string>() << "\"";
    if (!item["label"].get<std::string>().empty())
        out << "  label \"" << item["label"].get<std::string>() << "\"";
    if (!item["text"].get<std::string>().empty())
        out << "  text \"" << item["text"].get<std::string>() << "\"";
    if (!item["value"].get<std::string>().empty())
        out << "  value \"" << item["value"].get<std::string>() << "\"";
    if (item.contains("range")) out << "  range " << item["range"][0] << ".." << item["range"][1];
    if (item.contains("decimals")) out << "  decimals " << item["decimals"];
    out << "\n";
    if (item.contains("entries")) {
        for (const nlohmann::json& entry : item["entries"]) {
            out << "      " << (entry["selected"].get<bool>() ? "* " : "  ") << entry["id"] << " \""
                << entry["text"].get<std::string>() << "\"\n";
        }
    }
}

// Items on every page (or on none) first, then each page under its caption.
void printTable(const nlohmann::json& items, const nlohmann::json& pages, const std::string& title,
                std::ostream& out) {
    out << "dialog \"" << title << "\", " << items.size() << " items\n";
    // With three pages, an item on [4, 5, 6] counts as on every page and one on [5] does not.
    auto onEveryPage = [&](const nlohmann::json& item) {
        return item["pages"].empty() || item["pages"].size() == pages.size();
    };
    out << "shown on every page:\n";
    for (const nlohmann::json& item : items) {
        if (onEveryPage(item)) printItem(item, out);
    }
    for (const nlohmann::json& page : pages) {
        const std::string name = page["name"].get<std::string>();
        // The 5 is the length of " page": "Color page" gives the caption "Color", while the
        // --click hint keeps the whole name.
        const std::string caption =
            name.ends_with(" page") ? name.substr(0, name.size() - 5) : name;
        out << "page \"" << caption << "\" (--click \"" << name << "\"):\n";
        for (const nlohmann::json& item : items) {
            const auto& on = item["pages"];
            // An item on two of three pages is printed under both.
            if (!onEveryPage(item) && std::find(on.begin(), on.end(), page["id"]) != on.end())
                printItem(item, out);
        }
    }
    out << "Name an item by id or by its name: --set \"NAME=VALUE\", --click NAME; an item of "
           "another page shows its name after --click \"PAGE page\".\n";
}

}  // namespace

// Runs the plug-in's first filter on the built-in document with a ListingDriver in a person's
// place, then prints what the driver gathered. The filter call's own result is not looked at:
// success is judged by the driver's failure and title.
int runControls(host::HostSession& session, host::PluginRecord& plugin, bool json,
                const std::vector<host::DialogAction>& actions, std::ostream& out) {
    const auto filters = session.filtersOf(plugin.ref);
    if (filters.empty()) throw UsageError(plugin.path + ": the plug-in registered no filter");
    session.openDocument(doc::makeDefaultDocument());
    ListingDriver driver;
    driver.actions = actions;
    session.setDialogDriver(&driver);
    host::runFilterCall(session, *filters.front());
    // The driver is a local object, so the session must let go of its address before this function
    // returns.
    session.setDialogDriver(nullptr);
    if (driver.failure) throw UsageError("dialog: " + *driver.failure);
    if (driver.title.empty()) throw UsageError(plugin.path + ": the filter showed no dialog");
    if (json) {
        out << nlohmann::json{{"dialog", driver.title},
                              {"pages", driver.pages},
                              {"items", driver.items}}
                   .dump(2)
            << "\n";
    } else {
        printTable(driver.items, driver.pages, driver.title, out);
    }
    return 0;
}

namespace {

// Reads the presets popup's entries, then leaves the dialog with Cancel.
struct PresetsDriver : host::DialogDriver {
    // No value means the popup was not read; an empty list means it was read and holds no entries.
    std::optional<std::vector<std::string>> entries;
    std::string failure;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        if (!entries && failure.empty()) {
            const host::NameLookup popup = host::findNamedItem(manager.items(dialog), kPresetsName);
            if (popup.item == nullptr || popup.item->type != kPopupListType) {
                failure = "the dialog shows no presets popup";
            } else {
                // Made before the loop so that a popup without entries still counts as found.
                entries.emplace();
                for (const host::PopupEntry& entry : popup.item->entries)
                    entries->push_back(entry.text);
            }
        }
        manager.cancel(dialog);
    }
};

}  // namespace

// Like runControls, this learns what it prints from the driver, which has done its reading by the
// time runFilterCall returns.
int runPresets(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out) {
    const auto filters = session.filtersOf(plugin.ref);
    if (filters.empty()) throw UsageError(plugin.path + ": the plug-in registered no filter");
    session.openDocument(doc::makeDefaultDocument());
    PresetsDriver driver;
    session.setDialogDriver(&driver);
    host::runFilterCall(session, *filters.front());
    session.setDialogDriver(nullptr);
    if (!driver.entries) {
        // An empty failure here means drive was never called, so there was no dialog to look in.
        throw UsageError(plugin.path + ": " +
                         (driver.failure.empty() ? "the filter showed no dialog" : driver.failure));
    }
    for (const std::string& entry : *driver.entries) {
        // Leading spaces are dropped, so "  Wood" prints as "Wood"; an entry that is empty or all
        // spaces has no first character to cut at and is printed as it is.
        const auto first = entry.find_first_not_of(' ');
        out << (first == std::string::npos ? entry : entry.substr(first)) << "\n";
    }
    return 0;
}

}  // namespace nql::app
