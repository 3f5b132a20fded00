// "AI MdMemory Suite": memory handles.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"

namespace nql::host {

namespace {

// Neither the size nor the output pointer is checked here: the session's memory judges both and
// its code goes back unchanged.
NqlResult newHandle(int32_t size, MemoryHandle* handle) {
    return hostCall("AI MdMemory Suite.newHandle",
                    [&](HostSession& session) { return session.memory().newHandle(size, handle); });
}

// The handle is passed on unchecked, so the code for an unknown one is the session memory's
// choice.
NqlResult disposeHandle(MemoryHandle handle) {
    return hostCall("AI MdMemory Suite.disposeHandle",
                    [&](HostSession& session) { return session.memory().disposeHandle(handle); });
}

const MemorySuite kRecord{
    .newHandle = newHandle,
    .disposeHandle = disposeHandle,
};

}  // namespace

void addMemorySuite(SuiteRegistry& registry) {
    registry.add(kMemorySuiteId, &kRecord);
}

}  // namespace nql::host
