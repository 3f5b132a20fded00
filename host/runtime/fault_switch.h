// Makes chosen host operations fail, so tests can walk the plug-ins' failure paths, and counts
// every operation's calls, so a test can ask how often one was called and how often its fault
// fired. Operations are named by the suite records (fault_name.h): "<suite name>.<operation>"
// ("SP Blocks Suite.allocateBlock"); acquiring and releasing a suite are "acquire <suite name>"
// and "release <suite name>".
#pragma once

#include <vector>

#include "host/runtime/fault_name.h"
#include "shell/api/result_codes.h"

namespace nql::host {

class FaultSwitch {
  public:
    FaultSwitch();

    // The nth call from now (1 = the next one) of `operation` answers `code`; nth 0 fails every
    // call.
    void arm(FaultName operation, NqlResult code, int nth = 0);
    void disarmAll();

    // Called at the start of every host operation: the code to answer instead, or 0.
    NqlResult check(FaultName operation);

    // Calls of the operation, and the calls its fault answered, since the counts were reset.
    int calls(FaultName operation) const { return counts_[operation.index()].calls; }
    int fired(FaultName operation) const { return counts_[operation.index()].fired; }
    void resetCounts();

  private:
    struct Fault {
        NqlResult code = 0;
        int nth = -1;  // -1: not armed
        int calls = 0;
    };
    struct Counts {
        int calls = 0;
        int fired = 0;
    };
    std::vector<Fault> faults_;
    std::vector<Counts> counts_;
    int armed_ = 0;
};

}  // namespace nql::host
