// The verbs of the nql command. Each returns the process's exit status.
#pragma once

#include <ostream>
#include <string>

#include "host/runtime/host_session.h"

namespace nql::app {

int runInfo(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out);
int runAbout(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out);
int runSend(host::HostSession& session, host::PluginRecord& plugin, const std::string& caller,
            const std::string& selector, std::ostream& out);

}  // namespace nql::app
