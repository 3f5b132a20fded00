#include "host/runtime/filter_call.h"

#include <stdexcept>

namespace nql::host {

FilterCallResult runFilterCall(HostSession& session, FilterRecord& filter) {
    doc::Document& document = session.document();
    if (!document.beginTransaction()) {
        throw std::logic_error("a filter call is already under way");
    }
    FilterCallResult result;
    result.parameters = session.sendFilter(filter, kSelectorGetParameters);
    if (result.accepted()) {
        result.ran = true;
        result.go = session.sendFilter(filter, kSelectorGo);
    }
    // A cancelled call took its changes back itself; what is left, if anything, is one step.
    (void)document.commitTransaction();
    return result;
}

}  // namespace nql::host
