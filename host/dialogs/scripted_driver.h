// A driver that performs a list of a person's actions on the open dialog, in order, then OK
// or Cancel. An action that cannot be carried out (host/dialogs/perform_action.h) stops the
// script: the dialog is cancelled and the failure is kept for the caller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_action.h"
#include "host/dialogs/dialog_driver.h"

namespace nql::host {

class ScriptedDriver : public DialogDriver {
  public:
    ScriptedDriver(std::vector<DialogAction> actions, bool cancel)
        : actions_(std::move(actions)), cancel_(cancel) {}

    void drive(DialogManager& manager, Dialog& dialog) override;

    // Why the script stopped, if it did.
    const std::optional<std::string>& failure() const { return failure_; }
    // What the dialog did otherwise than asked, one line each (a value beyond a range).
    const std::vector<std::string>& notes() const { return notes_; }

  private:
    std::vector<DialogAction> actions_;
    bool cancel_;
    bool used_ = false;  // the script plays the first dialog only; later ones are answered plainly
    std::optional<std::string> failure_;
    std::vector<std::string> notes_;
};

}  // namespace nql::host
