// One use of a filter, as a person choosing it from the menu makes it: "AI Get Parameters"
// (the dialog runs against the session's driver), then, when accepted, "AI Go". The whole call
// is one undo transaction of the document, which closes after "AI Go" and becomes one step of
// the document's history.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/runtime/host_session.h"

namespace nql::host {

struct FilterCallResult {
    NqlResult parameters = kNoError;  // the answer to "AI Get Parameters"
    bool ran = false;                 // "AI Go" was sent
    NqlResult go = kNoError;
    bool accepted() const { return parameters == kNoError; }
};

// Throws std::logic_error when the document cannot open a transaction (one is already open).
FilterCallResult runFilterCall(HostSession& session, FilterRecord& filter);

// The filter's parameter block as the host keeps it between uses: its bytes, or nothing before
// the first use. Setting nothing makes the next use a first use again.
std::optional<std::vector<uint8_t>> parameterBytes(HostSession& session,
                                                   const FilterRecord& filter);
// Throws std::runtime_error when the host has no memory for the block.
void setParameterBytes(HostSession& session, FilterRecord& filter,
                       const std::optional<std::vector<uint8_t>>& bytes);

}  // namespace nql::host
