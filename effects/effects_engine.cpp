// The effects engine driver: one run over the cached selection, for a preview or for "AI Go".
#include "effects/effects_engine.h"

#include "effects/effects_filter.h"
#include "effects/selection_cache.h"
#include "shell/suites.h"

namespace {

// A final run gives the list back; a preview keeps it for the next run and shows its result.
NqlResult endRun(const EffectsParams& params) {
    if (params.finalRun == 1) {
        releaseSelection();
        return kNoError;
    }
    sDocument->redraw();
    return kNoError;
}

NqlResult failRun(NqlResult result) {
    releaseSelection();
    return result;
}

}  // namespace

NqlResult goEffects(FilterMessage* message) {
    auto* params = static_cast<EffectsParams*>(*message->paramsHandle);
    params->finalRun = 1;
    return runEffects(*params);
}

NqlResult runEffects(EffectsParams& params) {
    // OK after a previewed change: the document already shows the result.
    if (params.finalRun == 1 && params.previewBuilt == 1) {
        params.previewBuilt = 0;
        releaseSelection();
        return kNoError;
    }
    // Every run starts from the document as the filter call found it.
    NqlResult result = sUndo->undoFilterChanges();
    if (result != kNoError) return failRun(result);
    if (gGlobals->selectedCount == -1) collectSelection();

    RunValues values{};
    sSwatchList->countSwatches(&values.swatchCount);
    if (!computeRunValues(params, values)) return endRun(params);

    // Last entry first, so accumulating options number the paths from the end of the list.
    for (int32_t entry = gGlobals->selectedCount - 1; entry >= 0; --entry) {
        if (gGlobals->selectedArt == nullptr || *gGlobals->selectedArt == nullptr) break;
        const ArtRef art = static_cast<const ArtRef*>(*gGlobals->selectedArt)[entry];
        if (art.id != 0) {
            result = rewritePath(art, params, values);
            if (result != kNoError) return failRun(result);
        }
        ++values.pathCounter;
    }
    return endRun(params);
}
