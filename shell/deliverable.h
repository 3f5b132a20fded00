// What distinguishes one deliverable from the other; each defines kDeliverable in its own folder.
#pragma once

#include <cstdint>

#include "shell/api/messages.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"

struct Deliverable {
    const char* filterName;  // internal filter name, also the main dialog's name
    const ImportSuiteRow* importTable;
    int32_t importCount;
    int32_t menuUpdateValues[7];
    bool menuUpdateFailureEndsStartup;  // else the code is kept until registration is done
    void (*initGlobals)(PluginGlobals* globals);
    NqlResult (*getParameters)(FilterMessage* message);
    NqlResult (*go)(FilterMessage* message);
};

extern const Deliverable kDeliverable;
