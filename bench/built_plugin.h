// The real plug-ins for the benchmarks: found where the build leaves them, started in a session,
// and given their parameter block as the dialog leaves it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/dialogs/dialog_driver.h"
#include "host/runtime/host_session.h"

namespace nql::bench {

// A file of the plug-in folder: NQL_PLUGIN_DIR, else bin/plugins of the build this program
// belongs to (bench/ and bin/plugins/ sit side by side in the build folder).
inline std::string builtPluginPath(const std::string& fileName) {
    if (const char* folder = std::getenv("NQL_PLUGIN_DIR")) {
        return std::string(folder) + "/" + fileName;
    }
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto base = error ? std::filesystem::path("build/bench") : self.parent_path();
    return (base / ".." / "bin" / "plugins" / fileName).string();
}

// Loads the built plug-in into the session, sends "Startup" and answers its first filter.
inline host::FilterRecord* startBuiltFilter(host::HostSession& session,
                                            const std::string& fileName) {
    host::PluginRecord& plugin = session.loadPlugin(builtPluginPath(fileName));
    session.startup(plugin);
    return session.filtersOf(plugin.ref).front();
}

// Opens a filter call and makes the filter's block through a cancelled dialog, which takes back
// the preview it opened with; the call stays open for the runs.
inline void openCallWithBlock(host::HostSession& session, host::FilterRecord& filter) {
    (void)session.document().beginTransaction();
    host::HeadlessDriver cancel(true);
    session.setDialogDriver(&cancel);
    session.sendFilter(filter, kSelectorGetParameters);
    session.setDialogDriver(nullptr);
}

}  // namespace nql::bench
