/*
 * Runs plug-ins against the single live host session: it loads them, sends them messages, and
 * keeps the filters added for them and the dialogs and alerts shown. Messages of all kinds end in
 * deliver(), which fills the common fields, calls the plug-in's entry point and records the
 * answer. A plug-in goes through loadPlugin(), startup(), shutdown() and unload(), and its record
 * stays in plugins_ afterwards, so its ref keeps resolving and reload() can bring it back.
 */
#include "host/runtime/host_session.h"

#include <algorithm>
#include <filesystem>

namespace nql::host {

namespace {
HostSession* gCurrent = nullptr;
}

HostSession::HostSession(const HostSuites& suites)
    : basicSuite_(suites.basicSuite), dialogs_([this](PluginRef ref) -> const res::ResourceFile* {
          // Looked up on each request, so an unloaded plug-in gives no resources and a reloaded
          // one gives those of its newly opened library.
          PluginRecord* record = plugin(ref);
          return record != nullptr && record->library ? &record->library->resources() : nullptr;
      }) {
    if (gCurrent != nullptr) throw std::logic_error("only one host session may run at a time");
    gCurrent = this;
    suites.registerAll(suites_);
    dialogs_.setShownListener([this](const ShownDialog& dialog) {
        ShownUi shown;
        shown.dialog = dialog;
        shown_.push_back(std::move(shown));
    });
}

HostSession::~HostSession() {
    // Runs while gCurrent is still set, so host code reached from a plug-in's shutdown can still
    // call current().
    shutdownAll();
    gCurrent = nullptr;
}

HostSession& HostSession::current() {
    if (gCurrent == nullptr) throw std::logic_error("no host session is running");
    if (gCurrent->owner_ != std::this_thread::get_id()) {
        throw std::logic_error("the host session belongs to another thread");
    }
    return *gCurrent;
}

int HostSession::addDocumentListener(DocumentListener listener) {
    // Ids only grow, so removing a listener never frees its id for a later one.
    const int id = nextListenerId_++;
    documentListeners_.emplace(id, std::move(listener));
    return id;
}

void HostSession::removeDocumentListener(int id) {
    documentListeners_.erase(id);
}

void HostSession::requestRedraw() {
    ++redraws_;
    for (auto& [id, listener] : documentListeners_) listener();
}

bool HostSession::exists() {
    return gCurrent != nullptr;
}

PluginRecord& HostSession::loadPlugin(const std::string& path) {
    auto record = std::make_unique<PluginRecord>();
    // Opening comes before the record is added, so a library that fails to load leaves plugins_ as
    // it was.
    record->library = PluginLibrary::open(path);
    record->path = path;
    // A ref is the index plus one: the first plug-in gets 1 and plugin() reads index 0 for it.
    // That leaves 0 to mean no plug-in.
    record->ref = PluginRef{static_cast<uint32_t>(plugins_.size() + 1)};
    plugins_.push_back(std::move(record));
    return *plugins_.back();
}

std::vector<std::string> HostSession::loadPluginFolder(const std::string& folder) {
    std::vector<std::string> refusals;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".aip") files.push_back(entry.path());
    }
    if (error) {
        refusals.push_back(folder + ": cannot read the plug-in folder: " + error.message());
        return refusals;
    }
    std::sort(files.begin(), files.end());  // the same order on every machine
    for (const auto& file : files) {
        // A refused plug-in adds its reason to the list and the remaining files are still tried;
        // other exceptions pass through to the caller.
        try {
            loadPlugin(file.string());
        } catch (const PluginLoadError& refusal) {
            refusals.push_back(refusal.what());
        }
    }
    return refusals;
}

std::vector<PluginRecord*> HostSession::plugins() {
    std::vector<PluginRecord*> result;
    for (auto& record : plugins_) result.push_back(record.get());
    return result;
}

PluginRecord* HostSession::plugin(PluginRef ref) {
    if (ref.id == 0 || ref.id > plugins_.size()) return nullptr;
    return plugins_[ref.id - 1].get();
}

NqlResult HostSession::deliver(PluginRecord& plugin, const std::string& caller,
                               const std::string& selector, HostMessage& message) {
    // An unloaded plug-in is answered here, and nothing is added to answers_.
    if (!plugin.library) return kNotFoundCode;
    message.pluginRef = plugin.ref;
    message.heldGlobals = plugin.heldGlobals;
    message.basicSuite = basicSuite();
    const NqlResult result = plugin.library->entry()(caller.c_str(), selector.c_str(), &message);
    // The plug-in may have set or replaced its globals during the call; what it leaves in the
    // message is handed back to it with the next one.
    plugin.heldGlobals = message.heldGlobals;
    answers_.push_back(
        {caller, selector, result, errorReportOf(plugin.library->resources(), result)});
    return result;
}

NqlResult HostSession::send(PluginRecord& plugin, const std::string& caller,
                            const std::string& selector) {
    // A filter message goes to the plug-in's earliest added filter, with that filter's handle and
    // parameters. A plug-in without filters still gets a whole FilterMessage, zeroed, around the
    // host part.
    if (caller == kCallerFilter) {
        std::vector<FilterRecord*> own = filtersOf(plugin.ref);
        if (!own.empty()) return sendFilter(*own.front(), selector);
        FilterMessage message{};
        return deliver(plugin, caller, selector, message.host);
    }
    HostMessage message{};
    return deliver(plugin, caller, selector, message);
}

NqlResult HostSession::sendFilter(FilterRecord& filter, const std::string& selector) {
    PluginRecord* owner = plugin(filter.plugin);
    if (owner == nullptr) return kStaleReferenceCode;
    FilterMessage message{};
    message.filterHandle = filter.handle;
    message.paramsHandle = filter.params;
    const NqlResult result = deliver(*owner, kCallerFilter, selector, message.host);
    // The plug-in may have put another handle in the message, so it is stored for the next call:
    // the block left by the parameters message is the one the go message receives.
    filter.params = message.paramsHandle;
    return result;
}

NqlResult HostSession::startup(PluginRecord& plugin) {
    const NqlResult result = send(plugin, kCallerInterface, kSelectorStartup);
    plugin.startupAnswer = result;
    plugin.started = true;  // even a failed start-up is answered with a shutdown
    return result;
}

NqlResult HostSession::shutdown(PluginRecord& plugin) {
    const NqlResult result = send(plugin, kCallerInterface, kSelectorShutdown);
    plugin.started = false;
    // Filters go after the plug-in has answered, so they can still be found during its shutdown.
    // Pointers from filter() or filtersOf() to these records dangle from here on.
    std::erase_if(filters_, [&](const auto& filter) { return filter->plugin == plugin.ref; });
    return result;
}

void HostSession::shutdownAll() {
    for (auto& record : plugins_) {
        if (record->started && record->library) shutdown(*record);
    }
}

NqlResult HostSession::unload(PluginRecord& plugin) {
    const NqlResult result = send(plugin, kCallerAccess, kSelectorUnload);
    // The record keeps heldGlobals and its filters, so after reload() the plug-in gets the same
    // globals back.
    plugin.library.reset();
    return result;
}

NqlResult HostSession::reload(PluginRecord& plugin) {
    // A plug-in that is still loaded is not opened again but gets the reload message all the same.
    if (!plugin.library) plugin.library = PluginLibrary::open(plugin.path);
    return send(plugin, kCallerAccess, kSelectorReload);
}

FilterRecord& HostSession::addFilter(FilterRecord filter) {
    // One id serves as both the filter handle and the menu item. It is not reused after a
    // shutdown, so an old handle finds nothing instead of another plug-in's filter.
    const uint32_t id = nextFilterId_++;
    filter.handle = FilterHandle{id};
    filter.menuItem = MenuItemRef{id};
    // Each record is allocated on its own, so the returned reference survives later growth of
    // filters_.
    filters_.push_back(std::make_unique<FilterRecord>(std::move(filter)));
    return *filters_.back();
}

FilterRecord* HostSession::filter(FilterHandle handle) {
    for (auto& record : filters_) {
        if (record->handle == handle) return record.get();
    }
    return nullptr;
}

FilterRecord* HostSession::filterOfMenuItem(MenuItemRef item) {
    for (auto& record : filters_) {
        if (record->menuItem == item) return record.get();
    }
    return nullptr;
}

std::vector<FilterRecord*> HostSession::filtersOf(PluginRef ref) {
    std::vector<FilterRecord*> result;
    for (auto& record : filters_) {
        if (record->plugin == ref) result.push_back(record.get());
    }
    return result;
}

// Alerts join the same list as the dialogs, which keeps the order in which both were reported.
void HostSession::showAlert(std::string text) {
    ShownUi shown;
    shown.isAlert = true;
    shown.alert = std::move(text);
    shown_.push_back(std::move(shown));
}

}  // namespace nql::host
