// The suites the host offers, by name and version, with every acquisition counted so that a
// caller can prove each acquire was released.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "host/runtime/fault_switch.h"
#include "shell/api/result_codes.h"
#include "shell/api/suite_names.h"

namespace nql::host {

class SuiteRegistry {
  public:
    explicit SuiteRegistry(FaultSwitch& faults) : faults_(faults) {}

    void add(SuiteId id, const void* record);

    NqlResult acquire(const char* name, int32_t version, const void** suite);
    NqlResult release(const char* name, int32_t version);

    // Acquisitions not yet released: of one suite, or of all together.
    int outstanding(const std::string& name, int32_t version) const;
    int outstanding() const;
    // Every acquisition ever granted, released or not.
    int acquisitions() const { return acquisitions_; }

  private:
    struct Entry {
        const void* record = nullptr;
        int acquired = 0;
    };
    FaultSwitch& faults_;
    std::map<std::pair<std::string, int32_t>, Entry> suites_;
    int acquisitions_ = 0;
};

}  // namespace nql::host
