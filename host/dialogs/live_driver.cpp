/*
 * Drives one dialog by replaying stored actions and then giving turns to a callback until the
 * dialog closes or a stop is requested.
 */
#include "host/dialogs/live_driver.h"

#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/perform_action.h"

namespace nql::host {

void LiveDriver::drive(DialogManager& manager, Dialog& dialog) {
    if (used_) {
        manager.accept(dialog);
        return;
    }
    // Set before anything runs, so a dialog opened during a replayed action or a turn takes the
    // branch above.
    used_ = true;
    for (const DialogAction& action : replay_) {
        if (!dialog.open) break;
        if (auto failure = performAction(manager, dialog, action)) {
            replayFailure_ = std::move(failure);
            manager.cancel(dialog);
            return;
        }
    }
    while (dialog.open && !stopped_) turn_(manager, dialog);
    if (dialog.open) manager.cancel(dialog);
}

}  // namespace nql::host
