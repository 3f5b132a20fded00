// The About box: dialog 16050 as the resources lay it out; only its OK button is wired.
#include "shell/shell.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kAboutDialogId = 16050;

NqlResult initAboutDialog(DialogRef dialog) {
    sItem->setNotifyProc(sDialog->getItem(dialog, kOkItemId), forwardToDefault);
    return kNoError;
}

}  // namespace

NqlResult showAboutDialog(HostMessage* message) {
    int32_t itemHit = 0;
    return sDialog->modal(message->pluginRef, "About Dialog", kAboutDialogId, 0, initAboutDialog,
                          nullptr, &itemHit);
}

NqlResult onAbout(HostMessage* message) {
    showAboutDialog(message);
    return kNoError;
}
