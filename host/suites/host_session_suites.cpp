// The session with the host's own suites: the one place that ties the runtime to them.
#include "host/runtime/host_session.h"
#include "host/suites/host_suites.h"

namespace nql::host {

HostSession::HostSession() : HostSession(HostSuites{registerHostSuites, basicSuiteRecord()}) {}

}  // namespace nql::host
