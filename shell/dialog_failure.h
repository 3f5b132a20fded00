// Host failures met inside a modal dialog. Notify procedures answer nothing, so a failure there
// is kept for the dialog's flow, which ends its call with the code however the dialog ended: a
// host failure is never passed off as the person's Cancel.
#pragma once

#include "shell/api/dialog_suites.h"

// Keeps a host failure met while a dialog is open for the dialog's flow (the first one counts);
// true when `result` is no failure.
bool keepFailure(NqlResult result);

// The item's default handling of a notification; false when the host failed it, the failure
// then kept for the dialog (the first one counts).
bool handleByDefault(ItemRef item, NotifierRef notifier);

// Runs a modal dialog (the dialog suite's modal). Answers the host's code for the dialog, else
// the first failure kept while it was open, else 0; *itemHit is the item that ended it.
NqlResult runModalDialog(PluginRef plugin, const char* name, int32_t resourceId,
                         DialogInitProc init, void* userData, int32_t* itemHit);
