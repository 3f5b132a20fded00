// Must not build: plug-in code reaches the host only through the suites.
#include "host/runtime/host_session.h"
