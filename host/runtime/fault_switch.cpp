#include "host/runtime/fault_switch.h"

namespace nql::host {

void FaultSwitch::arm(std::string operation, NqlResult code, int nth) {
    faults_[std::move(operation)] = Fault{code, nth, 0};
}

NqlResult FaultSwitch::check(std::string_view operation) {
    if (faults_.empty()) return kNoError;
    auto found = faults_.find(operation);
    if (found == faults_.end()) return kNoError;
    Fault& fault = found->second;
    ++fault.calls;
    if (fault.nth == 0 || fault.calls == fault.nth) return fault.code;
    return kNoError;
}

}  // namespace nql::host
