/*
 * Keeps a map from name and version to a suite's record and its count of open acquisitions. Suites
 * are added first; acquire then hands out the record and raises the count, release lowers it, and
 * outstanding reports what is still open.
 */
#include "host/runtime/suite_registry.h"

namespace nql::host {

// Adding a suite again replaces its record but keeps its count.
void SuiteRegistry::add(SuiteId id, const void* record) {
    suites_[{id.name, id.version}].record = record;
}

NqlResult SuiteRegistry::acquire(const char* name, int32_t version, const void** suite) {
    if (name == nullptr || suite == nullptr) return kBadParameterCode;
    if (const auto fault = FaultName::find(std::string("acquire ") + name)) {
        // A nonzero code returns here, before the counts or *suite change.
        if (NqlResult code = faults_.check(*fault)) return code;
    }
    auto found = suites_.find({name, version});
    if (found == suites_.end()) return kSuiteNotFoundCode;
    ++found->second.acquired;
    ++acquisitions_;
    *suite = found->second.record;
    return kNoError;
}

NqlResult SuiteRegistry::release(const char* name, int32_t version) {
    if (name == nullptr) return kBadParameterCode;
    if (const auto fault = FaultName::find(std::string("release ") + name)) {
        if (NqlResult code = faults_.check(*fault)) return code;
    }
    auto found = suites_.find({name, version});
    if (found == suites_.end()) return kSuiteNotFoundCode;
    // Keeps the count from going below zero: after one acquire, a second release gets this code.
    if (found->second.acquired == 0) return kNotReleasedCode;
    --found->second.acquired;
    return kNoError;
}

int SuiteRegistry::outstanding(const std::string& name, int32_t version) const {
    auto found = suites_.find({name, version});
    return found == suites_.end() ? 0 : found->second.acquired;
}

int SuiteRegistry::outstanding() const {
    int total = 0;
    for (const auto& [id, entry] : suites_) total += entry.acquired;
    return total;
}

}  // namespace nql::host
