// The dialog actions of `nql run`, in the order the command line gives them.
#pragma once

#include <string>
#include <vector>

#include "host/dialogs/dialog_action.h"

namespace nql::app {

// Reads every --set ID=VALUE, --click ID|TEXT and --pick ID@X,Y (also in the --opt=value form)
// in order; throws UsageError for a malformed one.
std::vector<host::DialogAction> dialogActionsOf(int argc, char** argv);

}  // namespace nql::app
