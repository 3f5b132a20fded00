// The basic suite carried in every message.
#include <cstring>

#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"

namespace nql::host {

namespace {

// Null names and pointers are not tested here; they go straight to the session's registry, whose
// result code is returned unchanged.
NqlResult acquireSuite(const char* name, int32_t version, const void** suite) {
    return hostGuard(
        [&](HostSession& session) { return session.suites().acquire(name, version, suite); });
}

NqlResult releaseSuite(const char* name, int32_t version) {
    return hostGuard([&](HostSession& session) { return session.suites().release(name, version); });
}

// Null equals nothing, not even another null, so the result is 0 when either side is missing. The
// tests come first because strcmp may not be given null.
int32_t isEqual(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0 ? 1 : 0;
}

const BasicSuite kRecord{
    .acquireSuite = acquireSuite,
    .releaseSuite = releaseSuite,
    .isEqual = isEqual,
};

}  // namespace

const BasicSuite* basicSuiteRecord() {
    return &kRecord;
}

}  // namespace nql::host
