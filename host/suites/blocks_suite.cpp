// "SP Blocks Suite": named memory blocks.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"

namespace nql::host {

namespace {

// Size, name and out pointer go unchecked to the session's memory, which also sets the result
// code.
NqlResult allocateBlock(int32_t size, const char* debugName, void** block) {
    return hostCall("SP Blocks Suite.allocateBlock", [&](HostSession& session) {
        return session.memory().allocateBlock(size, debugName, block);
    });
}

// Pair this with allocateBlock: the pointer goes back to the same session memory that handed it
// out, so blocks from other allocators do not belong here.
NqlResult freeBlock(void* block) {
    return hostCall("SP Blocks Suite.freeBlock",
                    [&](HostSession& session) { return session.memory().freeBlock(block); });
}

const BlocksSuite kRecord{
    .allocateBlock = allocateBlock,
    .freeBlock = freeBlock,
};

}  // namespace

void addBlocksSuite(SuiteRegistry& registry) {
    registry.add(kBlocksSuiteId, &kRecord);
}

}  // namespace nql::host
