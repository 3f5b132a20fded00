// "ADM Dialog Suite": modal dialogs and the items in them.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/dialog_suites.h"

namespace nql::host {

namespace {

NqlResult modal(PluginRef plugin, const char* name, int32_t resourceId, int32_t,
                DialogInitProc init, void* userData, int32_t* itemHit) {
    return hostCall("ADM Dialog Suite.modal", [&](HostSession& session) {
        return session.dialogs().runModal(plugin, name, resourceId, init, userData, itemHit);
    });
}

void* getUserData(DialogRef dialog) {
    return hostValue<void*>("ADM Dialog Suite.getUserData", nullptr, [&](HostSession& session) {
        Dialog* found = session.dialogs().dialog(dialog);
        return found != nullptr ? found->userData : nullptr;
    });
}

ItemRef getItem(DialogRef dialog, int32_t itemId) {
    return hostValue("ADM Dialog Suite.getItem", ItemRef{0}, [&](HostSession& session) {
        return session.dialogs().itemById(dialog, itemId);
    });
}

const DialogSuite kRecord{modal, getUserData, getItem};

}  // namespace

void addDialogSuite(SuiteRegistry& registry) { registry.add(kDialogSuiteId, &kRecord); }

}  // namespace nql::host
