/*
 * Blends styleB towards styleA in place, by a share picked from the combine entry.
 */
#include "texture/fill_combine.h"

#include "shell/suites.h"

void combineFills(int32_t combine, const PathStyle& styleA, PathStyle& styleB) {
    // Entries 1..5 (" 2 Interpolate") and 6..10 (" 1 Interpolate") make the same call.
    constexpr float kFractions[5] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    if (combine < 1 || combine > 10) return;
    // Entry 8 gives (8 - 1) % 5 = 2, so 0.5.
    const float fraction = kFractions[(combine - 1) % 5];
    sPathStyle->interpolatePathStyles(&styleA, &styleB, &styleB, fraction);
}
