// The engine's selection cache in PluginGlobals: the selected paths found when the dialog opened
// (or when a run found no list), kept so that every preview and the final run of one filter use
// work on the same paths.
#pragma once

#include "shell/api/result_codes.h"

// Asks the host for the selected paths and keeps them; a query that finds none leaves the cache
// empty. The host's code is returned.
NqlResult collectSelection();
// Gives the list back to the host; the cache is empty afterwards.
void releaseSelection();
