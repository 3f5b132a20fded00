/*
 * Holds one fault slot and one counter slot per FaultName, both addressed by its index.
 */
#include "host/runtime/fault_switch.h"

namespace nql::host {

FaultSwitch::FaultSwitch() : faults_(FaultName::count), counts_(FaultName::count) {}

void FaultSwitch::arm(FaultName operation, NqlResult code, int nth) {
    Fault& fault = faults_[operation.index()];
    // Arming a slot that is already armed replaces its fault without counting it twice.
    if (fault.nth < 0) ++armed_;
    fault = Fault{code, nth, 0};
}

void FaultSwitch::disarmAll() {
    faults_.assign(FaultName::count, Fault{});
    armed_ = 0;
}

void FaultSwitch::resetCounts() {
    counts_.assign(FaultName::count, Counts{});
}

NqlResult FaultSwitch::check(FaultName operation) {
    Counts& counts = counts_[operation.index()];
    ++counts.calls;
    if (armed_ == 0) return kNoError;
    Fault& fault = faults_[operation.index()];
    if (fault.nth < 0) return kNoError;
    ++fault.calls;
    // With nth 2 the first call passes, the second answers the code and the third passes again.
    if (fault.nth != 0 && fault.calls != fault.nth) return kNoError;
    ++counts.fired;
    return fault.code;
}

}  // namespace nql::host
