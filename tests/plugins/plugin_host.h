// A host session with one real plug-in library loaded, for tests that talk to the plug-ins the
// way the host does.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/runtime/host_session.h"
#include "shell/plugin_globals.h"
#include "tests/support/built_plugins.h"

namespace nql::testing {

// The folder of test-only plug-ins (pluginPath names the real ones).
std::string fixturePath(const std::string& fileName);

struct DeliverableCase {
    std::string file;  // "QP27_Weftblend.aip"
    std::string name;  // internal filter name
    std::string category;
    std::string title;
    int importCount;
    std::array<int32_t, 7> menuUpdate;
    std::string aboutTitle;
};
void PrintTo(const DeliverableCase& value, std::ostream* out);
const DeliverableCase& weftblendCase();
const DeliverableCase& rampcraftCase();

class PluginHost {
  public:
    PluginHost() = default;
    host::HostSession session;

    host::PluginRecord& load(const std::string& path);
    host::PluginRecord& loadAndStart(const std::string& path);

    // Sends and checks the host's promise that every acquisition was given back.
    NqlResult send(host::PluginRecord& plugin, const std::string& caller,
                   const std::string& selector);

    // The plug-in's globals block, found by the name it was allocated under.
    PluginGlobals* globals();

    // The dialogs and alerts shown since the last call, then forgotten.
    std::vector<host::ShownUi> takeShown();
};

}  // namespace nql::testing
