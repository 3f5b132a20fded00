#include "effects/selection_cache.h"

#include "effects/effects_filter.h"
#include "shell/suites.h"

void markSelectionCacheEmpty(PluginGlobals* globals) {
    globals->selectedArt = nullptr;
    globals->selectedCount = -1;
}

NqlResult collectSelection() {
    // A list still held (a filter use that ended without its final run) is given back first,
    // so that collecting never loses a host handle.
    releaseSelection();
    const MatchingArtSpec specs[2] = {
        {kArtTypePath, kArtSelected, kArtSelected},
        {kArtTypeCompoundPath, kArtSelected, kArtSelected},
    };
    const NqlResult result =
        sMatchingArt->getMatchingArt(specs, 2, &gGlobals->selectedArt, &gGlobals->selectedCount);
    if (result != kNoError) return result;
    if (gGlobals->selectedCount == 0) {
        if (gGlobals->selectedArt != nullptr) sMemory->disposeHandle(gGlobals->selectedArt);
        markSelectionCacheEmpty(gGlobals);
    }
    return kNoError;
}

void releaseSelection() {
    if (gGlobals->selectedArt != nullptr) sMemory->disposeHandle(gGlobals->selectedArt);
    markSelectionCacheEmpty(gGlobals);
}
