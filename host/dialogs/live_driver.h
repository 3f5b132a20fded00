// A driver for a person at the dialog right now: it first replays the actions the person made
// before (taking a dialog back to an earlier state), then, until the dialog ends, hands each turn
// to its owner, which publishes the dialog and waits for the person's next command. The owner
// acts on the dialog during its turn (an action, OK, Cancel) or stops the driver, which cancels
// the dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_action.h"
#include "host/dialogs/dialog_driver.h"

namespace nql::host {

class LiveDriver : public DialogDriver {
  public:
    using Turn = std::function<void(DialogManager&, Dialog&)>;

    LiveDriver(std::vector<DialogAction> replay, Turn turn)
        : replay_(std::move(replay)), turn_(std::move(turn)) {}

    void drive(DialogManager& manager, Dialog& dialog) override;

    // Ends the driving after the current turn: the dialog is cancelled.
    void stop() { stopped_ = true; }

    // Why a replayed action could not be done, if one could not (the dialog was cancelled).
    const std::optional<std::string>& replayFailure() const { return replayFailure_; }

  private:
    std::vector<DialogAction> replay_;
    Turn turn_;
    bool used_ = false;  // later dialogs of the same call (nested ones) are answered plainly
    bool stopped_ = false;
    std::optional<std::string> replayFailure_;
};

}  // namespace nql::host
