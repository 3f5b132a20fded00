#include "effects/effects_filter.h"

// The parameter flow and the engine arrive with the effects filter itself; until then the
// filter accepts and changes nothing.
NqlResult getEffectsParameters(FilterMessage*) { return kNoError; }
NqlResult goEffects(FilterMessage*) { return kNoError; }

void markSelectionCacheEmpty(PluginGlobals* globals) {
    globals->selectedArt = nullptr;
    globals->selectedCount = -1;
}
