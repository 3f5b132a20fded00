// The effects filter's two entries, reached from the shell's filter routing.
#pragma once

#include "shell/api/messages.h"
#include "shell/plugin_globals.h"

// "AI Get Parameters": the parameter dialog flow. 0 when accepted, "STOP" otherwise.
NqlResult getEffectsParameters(FilterMessage* message);
// "AI Go": the final run on the stored parameters.
NqlResult goEffects(FilterMessage* message);
// Start-up: no selection is cached yet.
void markSelectionCacheEmpty(PluginGlobals* globals);
