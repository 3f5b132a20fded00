// One run of the host: the suites it offers, the plug-ins it loaded, the filters they
// registered, the memory it lent and the dialogs and alerts the plug-ins showed. Suite
// operations are plain functions, so they reach the session through HostSession::current().
//
// A session belongs to the thread that made it: plug-in code runs only there, and current()
// refuses any other thread. A server that serves the session posts its commands to that thread.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/dialogs/dialog_manager.h"
#include "host/document/document.h"
#include "host/runtime/error_report.h"
#include "host/runtime/fault_switch.h"
#include "host/runtime/intern_table.h"
#include "host/runtime/memory_pool.h"
#include "host/runtime/plugin_library.h"
#include "host/runtime/random_source.h"
#include "host/runtime/suite_registry.h"

namespace nql::host {

struct PluginRecord {
    PluginRef ref{};
    std::string path;
    std::unique_ptr<PluginLibrary> library;  // null while unloaded
    void* heldGlobals = nullptr;             // the globals block the host keeps for it
    bool started = false;
    NqlResult startupAnswer = kNoError;  // what its last start-up answered
};

struct FilterRecord {
    FilterHandle handle{};
    PluginRef plugin{};
    std::string name;  // the internal name
    std::string category;
    std::string title;  // the menu text
    MenuItemRef menuItem{};
    std::array<int32_t, 7> menuUpdate{};
    MemoryHandle params = nullptr;  // the filter's parameter block, kept between uses
};

// Something a plug-in showed: an alert text or a dialog.
struct ShownUi {
    bool isAlert = false;
    std::string alert;
    ShownDialog dialog;
};

// The suites a session offers: what fills its registry, and the basic suite every message
// carries.
struct HostSuites {
    void (*registerAll)(SuiteRegistry& registry);
    const BasicSuite* basicSuite;
};

class HostSession {
  public:
    // A session with the host's own suites. It is defined beside them (host/suites/), so that
    // the runtime does not depend on the suites, which depend on it.
    HostSession();
    explicit HostSession(const HostSuites& suites);
    ~HostSession();  // shuts down every started plug-in
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The session the suite operations work on; there is one at a time, and only its own
    // thread may reach it (std::logic_error otherwise).
    static HostSession& current();
    static bool exists();

    FaultSwitch& faults() { return faults_; }
    SuiteRegistry& suites() { return suites_; }
    MemoryPool& memory() { return memory_; }
    DialogManager& dialogs() { return dialogs_; }
    RandomSource& random() { return random_; }

    // The document the plug-ins work on; a session starts with an empty RGB document.
    doc::Document& document() { return document_; }
    void openDocument(doc::Document document) { document_ = std::move(document); }
    // Redraw requests of the plug-ins: the document changed and what shows it should be drawn
    // again. Every listener hears each request, on the session's thread.
    using DocumentListener = std::function<void()>;
    int addDocumentListener(DocumentListener listener);
    void removeDocumentListener(int id);
    void requestRedraw();
    int redrawCount() const { return redraws_; }
    // Ids of custom colour names and dictionary keys as the plug-ins hold them.
    InternTable& customColors() { return customColors_; }
    InternTable& dictionaryKeys() { return dictionaryKeys_; }
    const BasicSuite* basicSuite() const { return basicSuite_; }

    // Loads a library (PluginLoadError when refused) or every ".aip" file of a folder, whose
    // refusals come back as texts.
    PluginRecord& loadPlugin(const std::string& path);
    std::vector<std::string> loadPluginFolder(const std::string& folder);
    std::vector<PluginRecord*> plugins();
    PluginRecord* plugin(PluginRef ref);

    // Messages. send() builds the record the caller needs (a filter message for "AI Filter",
    // about the plug-in's first filter) and keeps what the plug-in hands back in it.
    NqlResult send(PluginRecord& plugin, const std::string& caller, const std::string& selector);
    NqlResult sendFilter(FilterRecord& filter, const std::string& selector);
    NqlResult startup(PluginRecord& plugin);
    NqlResult shutdown(PluginRecord& plugin);
    void shutdownAll();
    // Unload hands the globals to the host and removes the code; reload brings both back.
    NqlResult unload(PluginRecord& plugin);
    NqlResult reload(PluginRecord& plugin);

    FilterRecord& addFilter(FilterRecord filter);
    FilterRecord* filter(FilterHandle handle);
    FilterRecord* filterOfMenuItem(MenuItemRef item);
    std::vector<FilterRecord*> filtersOf(PluginRef plugin);
    const std::vector<std::unique_ptr<FilterRecord>>& filters() const { return filters_; }

    // What the plug-ins showed, in order; the command line prints and clears it.
    std::vector<ShownUi>& shown() { return shown_; }
    // Every message delivered, in order, with the plug-in's answer and the failure it reported;
    // the command line reads and clears it.
    std::vector<MessageAnswer>& answers() { return answers_; }
    void showAlert(std::string text);

    void setDialogDriver(DialogDriver* driver) { dialogs_.setDriver(driver); }

  private:
    NqlResult deliver(PluginRecord& plugin, const std::string& caller, const std::string& selector,
                      HostMessage& message);

    FaultSwitch faults_;
    SuiteRegistry suites_{faults_};
    const BasicSuite* basicSuite_;
    MemoryPool memory_;
    DialogManager dialogs_;
    RandomSource random_;
    doc::Document document_;
    int redraws_ = 0;
    std::map<int, DocumentListener> documentListeners_;
    int nextListenerId_ = 1;
    std::thread::id owner_ = std::this_thread::get_id();
    InternTable customColors_;
    InternTable dictionaryKeys_;
    std::vector<std::unique_ptr<PluginRecord>> plugins_;
    std::vector<std::unique_ptr<FilterRecord>> filters_;
    std::vector<ShownUi> shown_;
    std::vector<MessageAnswer> answers_;
    uint32_t nextFilterId_ = 1;  // filter handles are never reused
};

}  // namespace nql::host
