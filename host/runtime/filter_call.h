// One use of a filter, as a person choosing it from the menu makes it: "AI Get Parameters"
// (the dialog runs against the session's driver), then, when accepted, "AI Go". The whole call
// is one undo transaction of the document, which closes after "AI Go" and becomes one step of
// the document's history.
#pragma once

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

}  // namespace nql::host
