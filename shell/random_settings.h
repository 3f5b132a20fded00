// The draws of the dialogs' "Tumble" and "Tweak": each helper makes its draws of the host's random
// operation in the order written, one call per r, so a step reads as the formula it computes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "shell/random_draw.h"

// "If 100·r > threshold": the draw decides the step and serves nothing else.
inline bool drawAbove(float threshold) {
    return 100.0f * drawRandom() > threshold;
}

// n·r.
inline float drawScaled(float n) {
    return n * drawRandom();
}

// trunc(n·r), then `cap` if greater.
inline int32_t drawWhole(float n, int32_t cap = INT32_MAX) {
    return std::min(static_cast<int32_t>(n * drawRandom()), cap);
}

// 1 + trunc(n·r), computed as 1 − trunc(r × −n).
inline int32_t drawCount(float n) {
    return 1 - static_cast<int32_t>(drawRandom() * -n);
}

// base + span·r, computed as base − r × −span.
inline float drawFrom(float base, float span) {
    return base - drawRandom() * -span;
}

// n·r − n·r, the left draw first.
inline float drawSpread(float n) {
    const float left = n * drawRandom();
    const float right = n * drawRandom();
    return left - right;
}
