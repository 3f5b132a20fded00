// Routes "AI Menu" and "AI Filter" messages to the deliverable's filter.
#include "shell/deliverable.h"
#include "shell/shell.h"

NqlResult routeFilterMessage(const char* caller, const char* selector, HostMessage* message) {
    const BasicSuite* basic = message->basicSuite;
    if (basic->isEqual(caller, kCallerMenu)) {
        // The filter runs only from the filter menu, never as a plain menu command.
        if (basic->isEqual(selector, kSelectorGo)) return kBadSelectionCode;
        return kNoError;
    }
    if (basic->isEqual(caller, kCallerFilter)) {
        auto* filterMessage = reinterpret_cast<FilterMessage*>(message);
        if (basic->isEqual(selector, kSelectorGetParameters)) return onGetParameters(filterMessage);
        if (basic->isEqual(selector, kSelectorGo)) return onFilterGo(filterMessage);
    }
    return kNoError;
}

NqlResult onGetParameters(FilterMessage* message) {
    // Without a successful start-up there is no filter of ours to ask about.
    if (gGlobals == nullptr || gGlobals->filterCount == 0) return kNoError;
    if (!(message->filterHandle == gGlobals->filterHandles[0])) return kNoError;
    return kDeliverable.getParameters(message);
}

NqlResult onFilterGo(FilterMessage* message) {
    // Failures of the run stay inside the run: the host always hears success.
    if (message->paramsHandle != nullptr && *message->paramsHandle != nullptr) {
        kDeliverable.go(message);
    }
    return kNoError;
}
