#include "shell/dialog_failure.h"

#include "shell/suites.h"

namespace {
NqlResult keptFailure = kNoError;  // one modal dialog runs at a time, on the host's one thread
}  // namespace

bool keepFailure(NqlResult result) {
    if (result != kNoError && keptFailure == kNoError) keptFailure = result;
    return result == kNoError;
}

bool handleByDefault(ItemRef item, NotifierRef notifier) {
    return keepFailure(sItem->defaultNotify(item, notifier));
}

NqlResult runModalDialog(PluginRef plugin, const char* name, int32_t resourceId,
                         DialogInitProc init, void* userData, int32_t* itemHit) {
    const NqlResult outer = keptFailure;  // a dialog opened from another's notifier
    keptFailure = kNoError;
    const NqlResult shown = sDialog->modal(plugin, name, resourceId, 0, init, userData, itemHit);
    const NqlResult metInside = keptFailure;
    keptFailure = outer;
    return shown != kNoError ? shown : metInside;
}
