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

// A plug-in or the host failed: printed as one line, exit status 2.
class PluginFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The folder "plugins" next to the running executable.
std::string defaultPluginFolder();

// Loads and starts the plug-ins: the one library file `name` points at, or every library of the
// folder. Refused libraries and anything shown at start-up are reported on stderr.
void startPlugins(host::HostSession& session, const std::string& folder, const std::string& name);

// The plug-in a user names: a library path, the title of its filter without the dots
// ("weftblend"), its filter's internal name or its file name, all without regard to case. A
// plug-in whose start-up failed has no filter: its file name and the title its string list
// gives still find it, to throw PluginFailure with the code it answered.
host::PluginRecord& findPlugin(host::HostSession& session, const std::string& name);

}  // namespace nql::app
