// The working settings of one line gradient, taken from the parameter block at the start of a
// run (scaled from the dialog's percent values) and changed by the gradient link during it.
#pragma once

#include <cstdint>

#include "texture/texture_params.h"

struct LineSettings {
    int32_t stopCount;       // stop positions from minStop to maxStop
    int32_t skip;            // passes skipped after each run of `create`
    int32_t create;          // passes made in one run
    float createChance;      // chance that a pass makes its pair of stops
    float minStop, maxStop;  // percent
    float zoom;              // ratio of each interval to the one before
    float step;              // length of the first interval; set by prepareSpacing
    float midpoint;          // percent
    float jitter;
    float fadeCenter;       // percent; negative: no fade
    int32_t everyNthEnd;    // overlay period of end-colour stops
    int32_t everyNthStart;  // overlay period of start-colour stops
    int32_t overlayChoice;  // 0: no overlay
    int32_t copySource;     // copy the source gradient's stops instead of making lines
    int32_t gradientType;
    float angle, length, originX, originY, hiliteAngle, hiliteAmount;
    int32_t randomAngle, randomLength, randomHilite, randomOpacity;
};

// The two records of a run; the stop counts are drawn here, gradient 1 before gradient 2.
void deriveLineSettings(const TextureParams& params, LineSettings& line1, LineSettings& line2);
