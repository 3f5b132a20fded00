// The effects filter's main dialog.
#pragma once

#include "shell/api/dialog_suites.h"

// The dialog's initialisation: its user data is the EffectsParams block. Collects the selection
// the engine's runs will work on.
NqlResult initEffectsDialog(DialogRef dialog);
