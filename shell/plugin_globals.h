// The plug-in's globals block: allocated at start-up, handed to the host while the library is
// unloaded, freed at shutdown.
#pragma once

#include <cstdint>

#include "shell/api/references.h"

inline constexpr int32_t kMaxFilters = 1;

struct PluginGlobals {
    FilterHandle filterHandles[kMaxFilters];
    int32_t filterCount;
    const struct BasicSuite* basicSuite;
    MemoryHandle selectedArt;  // effects filter only: its selection cache
    int32_t selectedCount;     // entries in the cache, -1 when none is held
};

extern PluginGlobals* gGlobals;
