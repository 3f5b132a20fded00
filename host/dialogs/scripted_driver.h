// A driver that performs a list of a person's actions on the open dialog, in order, then OK
// or Cancel. Items are found by id (the first with it) or, for clicks, by their text. An action
// that cannot be carried out (no such item, a value of the wrong kind, a popup text that names no
// entry) stops the script: the dialog is cancelled and the failure is kept for the caller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_driver.h"

namespace nql::host {

struct DialogAction {
    enum class Kind { set, click, pick };
    Kind kind = Kind::click;
    std::string target;  // an item id, or for clicks a push button's text
    std::string value;   // set: the value as the user typed it
    int32_t h = 0, v = 0;  // pick: the view point
};

class ScriptedDriver : public DialogDriver {
public:
    ScriptedDriver(std::vector<DialogAction> actions, bool cancel)
        : actions_(std::move(actions)), cancel_(cancel) {}

    void drive(DialogManager& manager, Dialog& dialog) override;

    // Why the script stopped, if it did.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    // The failure text, or nothing when the action was done.
    std::optional<std::string> perform(DialogManager& manager, Dialog& dialog,
                                       const DialogAction& action);

    std::vector<DialogAction> actions_;
    bool cancel_;
    bool used_ = false;  // the script plays the first dialog only; later ones are answered plainly
    std::optional<std::string> failure_;
};

}  // namespace nql::host
