// "AI Get Parameters": the parameter block's first use and the modal dialog around it.
#include "shell/dialog_failure.h"
#include "shell/suites.h"
#include "texture/texture_dialog.h"
#include "texture/texture_filter.h"
#include "texture/texture_params.h"

namespace {

TextureParams* paramsOf(const FilterMessage* message) {
    return static_cast<TextureParams*>(*message->paramsHandle);
}

// Takes back what the call made (the previews) and puts the old values back.
NqlResult takeBackDialog(FilterMessage* message, const TextureParams& snapshot) {
    if (NqlResult code = sUndo->undoFilterChanges()) return code;
    TextureParams* params = paramsOf(message);
    *params = snapshot;
    params->previewBuilt = 0;
    return kNoError;
}

}  // namespace

NqlResult getTextureParameters(FilterMessage* message) {
    if (message->paramsHandle == nullptr) {
        if (NqlResult code = sMemory->newHandle(sizeof(TextureParams), &message->paramsHandle)) {
            return code;
        }
        if (message->paramsHandle == nullptr || *message->paramsHandle == nullptr) {
            return kNoMemoryCode;
        }
        // Whether or not the host clears new blocks, the fields without a default (the preset,
        // the run flag, the dialog's place) start as 0: preset " Reset", no saved place.
        TextureParams* params = paramsOf(message);
        *params = TextureParams{};
        applyFirstUseDefaults(*params);
    }
    const TextureParams snapshot = *paramsOf(message);

    int32_t itemHit = 0;
    const NqlResult failure =
        runModalDialog(message->host.pluginRef, kTextureDialogName, kTextureDialogResource,
                       initTextureDialog, paramsOf(message), &itemHit);
    if (failure == kNoError && itemHit == kOkItemId) return kNoError;

    if (NqlResult code = takeBackDialog(message, snapshot)) return code;
    // A dialog the host could not show or run is a failure to report, not a cancel.
    return failure != kNoError ? failure : kStopCode;
}
