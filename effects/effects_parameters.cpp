// "AI Get Parameters": the parameter block on first use, then the dialog on it; an accepted
// dialog keeps its edits, any other end puts the block and the document back.
#include "effects/effects_dialog.h"
#include "effects/effects_filter.h"
#include "effects/effects_params.h"
#include "effects/selection_cache.h"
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
    const NqlResult shown =
        sDialog->modal(message->host.pluginRef, kEffectsDialogName, kEffectsDialogResource, 0,
                       initEffectsDialog, params, &itemHit);
    if (shown == kNoError && itemHit == kOkItemId) return kNoError;

    // Cancelled: the previews leave the document, the block gets its old values back and the
    // next use collects the selection afresh.
    const NqlResult undone = sUndo->undoFilterChanges();
    if (undone != kNoError) return undone;
    *params = snapshot;
    params->previewBuilt = 0;
    releaseSelection();
    // A dialog the host could not run is a failure to show, not the user's choice.
    return shown != kNoError ? shown : kStopCode;
}
