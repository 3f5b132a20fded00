#include "effects/effects_dialog.h"

#include "effects/effects_params.h"
#include "effects/selection_cache.h"
#include "shell/suites.h"

NqlResult initEffectsDialog(DialogRef dialog) {
    auto* params = static_cast<EffectsParams*>(sDialog->getUserData(dialog));
    // The pages are laid out afresh for whatever effect the block holds.
    params->shownEffect = kNoShownEffect;
    // The dialog's controls, its saved position and the first preview come with its layout;
    // the selection is taken now so that every preview and the final run share it.
    collectSelection();
    return kNoError;
}
