// Makes chosen host operations fail, so tests can walk the plug-ins' failure paths. Operations
// are named "<suite name>.<operation>" ("SP Blocks Suite.allocateBlock"); acquiring a suite is
// "acquire <suite name>".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "shell/api/result_codes.h"

namespace nql::host {

class FaultSwitch {
public:
    // The nth call from now (1 = the next one) of `operation` answers `code`; nth 0 fails every call.
    void arm(std::string operation, NqlResult code, int nth = 0);
    void disarmAll() { faults_.clear(); }

    // Called at the start of every host operation: the code to answer instead, or 0.
    NqlResult check(std::string_view operation);

private:
    struct Fault {
        NqlResult code = 0;
        int nth = 0;
        int calls = 0;
    };
    std::map<std::string, Fault, std::less<>> faults_;
};

}  // namespace nql::host
