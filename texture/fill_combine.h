// The fill combine: each gradient-2 fill is blended with gradient 1's fill through the host's
// paint-style interpolation before it is made into a paint field.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"

// Replaces `styleB` by the interpolation from `styleA` to it; `styleA` stays as it is.
void combineFills(int32_t combine, const PathStyle& styleA, PathStyle& styleB);
