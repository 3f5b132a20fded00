// The real plug-ins as the build leaves them, loaded and started through a host session.
#pragma once

#include <string>

#include "host/document/document.h"
#include "host/runtime/host_session.h"

namespace nql::testing {

// A file of the built plug-in folder: NQL_PLUGIN_DIR when set, else the build's own.
std::string pluginPath(const std::string& fileName);

struct StartedPlugin {
    host::PluginRecord* plugin = nullptr;
    host::FilterRecord* filter = nullptr;  // the first filter it registered; null if none
};

// Opens a document of the colour model, loads the built plug-in and sends "Startup", which must
// answer no error.
StartedPlugin startBuiltPlugin(host::HostSession& session, doc::ColorModel model,
                               const std::string& fileName);

}  // namespace nql::testing
