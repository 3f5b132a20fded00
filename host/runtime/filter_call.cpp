/*
 * Runs a filter's two messages inside one document transaction, and copies its parameter block
 * between host memory and a plain byte vector.
 */
#include "host/runtime/filter_call.h"

#include <algorithm>
#include <stdexcept>

namespace nql::host {

FilterCallResult runFilterCall(HostSession& session, FilterRecord& filter) {
    doc::Document& document = session.document();
    if (!document.beginTransaction()) {
        throw std::logic_error("a filter call is already under way");
    }
    FilterCallResult result;
    result.parameters = session.sendFilter(filter, kSelectorGetParameters);
    // When the first answer is an error, go keeps its default kNoError, so a caller must look at
    // ran before reading it.
    if (result.accepted()) {
        result.ran = true;
        result.go = session.sendFilter(filter, kSelectorGo);
    }
    // Styles the plug-in released and left unused cannot be reached by anyone: not kept.
    document.dropUnreachableReleasedStyles();
    // A cancelled call took its changes back itself; what is left, if anything, is one step.
    (void)document.commitTransaction();
    return result;
}

std::optional<std::vector<uint8_t>> parameterBytes(HostSession& session,
                                                   const FilterRecord& filter) {
    if (filter.params == nullptr) return std::nullopt;
    const int32_t size = session.memory().handleSize(filter.params);
    // An empty block gives an empty vector, which stays distinct from the nothing returned for a
    // null handle.
    if (size <= 0) return std::vector<uint8_t>{};
    const auto* bytes = static_cast<const uint8_t*>(*filter.params);
    return std::vector<uint8_t>(bytes, bytes + size);
}

void setParameterBytes(HostSession& session, FilterRecord& filter,
                       const std::optional<std::vector<uint8_t>>& bytes) {
    // The new block is allocated and filled before the old one is disposed, so a failed allocation
    // throws with filter.params unchanged. Without bytes the handle stays null.
    MemoryHandle handle = nullptr;
    if (bytes) {
        if (session.memory().newHandle(static_cast<int32_t>(bytes->size()), &handle) != kNoError) {
            throw std::runtime_error("no memory for the parameter block");
        }
        std::copy(bytes->begin(), bytes->end(), static_cast<uint8_t*>(*handle));
    }
    // A handle that the session's memory does not own is replaced but not disposed.
    if (filter.params != nullptr && session.memory().ownsHandle(filter.params)) {
        (void)session.memory().disposeHandle(filter.params);
    }
    filter.params = handle;
}

}  // namespace nql::host
