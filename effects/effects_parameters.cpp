// "AI Get Parameters": the parameter block on first use, then the dialog on it; an accepted
// dialog keeps its edits; any other end, or a host failure in the dialog, puts the block and the
// document back.
#include "effects/effects_dialog.h"
#include "effects/effects_filter.h"
#include "effects/effects_params.h"
#include "effects/selection_cache.h"
#include "shell/dialog_failure.h"
#include "shell/suites.h"

namespace {
constexpr const char* kEffectsDialogName = "QP27_Rampcraft";
constexpr int32_t kEffectsDialogResource = 16100;
}  // namespace

NqlResult getEffectsParameters(FilterMessage* message) {
    if (message->paramsHandle == nullptr) {
        const NqlResult result =
            sMemory->newHandle(static_cast<int32_t>(sizeof(EffectsParams)), &message->paramsHandle);
        if (result != kNoError) return result;
        if (message->paramsHandle == nullptr || *message->paramsHandle == nullptr) {
            return kNoMemoryCode;
        }
        auto* fresh = static_cast<EffectsParams*>(*message->paramsHandle);
        applyEffectsDefaults(*fresh);
        fresh->presetIndex = 0;  // the presets popup opens on " Reset"
    }
    if (*message->paramsHandle == nullptr) return kNoMemoryCode;
    auto* params = static_cast<EffectsParams*>(*message->paramsHandle);
    const EffectsParams snapshot = *params;

    int32_t itemHit = 0;
    const NqlResult failure =
        runModalDialog(message->host.pluginRef, kEffectsDialogName, kEffectsDialogResource,
                       initEffectsDialog, params, &itemHit);
    if (failure == kNoError && itemHit == kOkItemId) return kNoError;

    // Cancelled or failed: the previews leave the document, the block gets its old values back
    // and the next use collects the selection afresh.
    const NqlResult undone = sUndo->undoFilterChanges();
    if (undone != kNoError) return undone;
    *params = snapshot;
    params->previewBuilt = 0;
    releaseSelection();
    // A dialog the host could not run, or that met a host failure, is a failure to show, not
    // the user's choice.
    return failure != kNoError ? failure : kStopCode;
}
