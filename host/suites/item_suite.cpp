// "ADM Item Suite": what an item shows and how it answers.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/dialog_suites.h"

namespace nql::host {

namespace {

NqlResult setNotifyProc(ItemRef item, ItemNotifyProc proc) {
    return hostCall("ADM Item Suite.setNotifyProc", [&](HostSession& session) {
        DialogItem* found = session.dialogs().item(item);
        if (found == nullptr) return kStaleReferenceCode;
        found->notifyProc = proc;
        return kNoError;
    });
}

NqlResult defaultNotify(ItemRef item, NotifierRef notifier) {
    return hostCall("ADM Item Suite.defaultNotify", [&](HostSession& session) {
        return session.dialogs().defaultNotify(item, notifier);
    });
}

NqlResult setText(ItemRef item, const char* text) {
    return hostCall("ADM Item Suite.setText", [&](HostSession& session) {
        DialogItem* found = session.dialogs().item(item);
        if (found == nullptr) return kStaleReferenceCode;
        found->text = text != nullptr ? text : "";
        return kNoError;
    });
}

const ItemSuite kRecord{setNotifyProc, defaultNotify, setText};

}  // namespace

void addItemSuite(SuiteRegistry& registry) { registry.add(kItemSuiteId, &kRecord); }

}  // namespace nql::host
