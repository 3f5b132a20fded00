// The one way a dialog action is carried out, for the command line, recipes, tests and the
// studio alike: the item is found by id (the first with it) or by the name a person reads off
// the dialog (host/dialogs/item_names.h: a label, a label with its column, a button's text),
// and acted on through the dialog manager as a person's input would be.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_action.h"

namespace nql::host {

class DialogManager;
struct Dialog;

// Nothing when the action was done; else why it could not be (no such item, a value of the
// wrong kind, a popup text that names no entry), with the dialog left as it was.
std::optional<std::string> performAction(DialogManager& manager, Dialog& dialog,
                                         const DialogAction& action);
// The same, adding to `notes` what the dialog made of an action done otherwise than asked (a
// number beyond a spin edit's range is taken at the nearest end of it).
std::optional<std::string> performAction(DialogManager& manager, Dialog& dialog,
                                         const DialogAction& action,
                                         std::vector<std::string>* notes);

}  // namespace nql::host
