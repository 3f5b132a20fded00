/*
 * Plays a fixed list of actions on the first dialog it is given and then closes it; later dialogs
 * go straight to the closing step, because the list is spent once played.
 */
#include "host/dialogs/scripted_driver.h"

#include "host/dialogs/dialog_manager.h"
#include "host/dialogs/perform_action.h"

namespace nql::host {

void ScriptedDriver::drive(DialogManager& manager, Dialog& dialog) {
    if (!used_) {
        used_ = true;
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (!dialog.open) {
                // An action closed the dialog: what the user asked for after it cannot be done.
                failure_ = "the dialog was closed by action " + std::to_string(i) + " of " +
                           std::to_string(actions_.size()) + "; the actions after it were not done";
                return;
            }
            if (auto failure = performAction(manager, dialog, actions_[i], &notes_)) {
                failure_ = std::move(failure);
                manager.cancel(dialog);
                return;
            }
        }
    }
    // The last action may itself have closed the dialog, which is no failure; nothing is left to
    // accept or cancel.
    if (!dialog.open) return;
    if (cancel_) {
        manager.cancel(dialog);
    } else {
        manager.accept(dialog);
    }
}

}  // namespace nql::host
