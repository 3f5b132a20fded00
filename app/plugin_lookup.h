// Finding the plug-ins for the command line: the plug-in folder, start-up, and the plug-in a
// user names.
#pragma once

#include <stdexcept>
#include <string>

#include "host/runtime/host_session.h"

namespace nql::app {

// Bad input from the user: printed as one line, exit status 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The folder "plugins" next to the running executable.
std::string defaultPluginFolder();

// Loads and starts the plug-ins: the one library file `name` points at, or every library of the
// folder. Refused libraries and anything shown at start-up are reported on stderr.
void startPlugins(host::HostSession& session, const std::string& folder, const std::string& name);

// The plug-in a user names: a library path, the title of its filter without the dots
// ("weftblend"), its filter's internal name or its file name, all without regard to case.
host::PluginRecord& findPlugin(host::HostSession& session, const std::string& name);

}  // namespace nql::app
