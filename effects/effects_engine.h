// The effects engine: rewrites the gradient fills of the cached selection, path by path, from
// the settings in an EffectsParams block.
#pragma once

#include <cstdint>

#include "effects/effects_params.h"
#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"

// A gradient's stops are counted and indexed in 16 bits.
inline constexpr int32_t kMaxGradientStops = 32767;

// Worked out once at the start of every run.
struct RunValues {
    float jitterAmount;  // jitter as a fraction of a channel
    float bandZoom;      // Lines: each gap is this fraction of the one before
    float spreadLimit;   // Randomized: how far a channel may move from the last stop's
    float addAmount;     // Replace channels
    float applyChance;   // chance that a stop is processed
    float blendFactor;   // towards the new style; negative: no blending
    int32_t swatchCount;
    int32_t pathCounter;  // 1 for the first path visited
    float bandStep;       // Lines: the first gap
    // Popup entries, read within their lists: an identifier outside a list counts as its
    // first entry.
    int32_t effect;
    int32_t averagePreset;
    int32_t stopsToAdd;
};

// The run for "AI Go" and for every preview; 0 or the first failing host code.
NqlResult runEffects(EffectsParams& params);

// Fills `values` from the block; false when the block gives the run nothing it can use (a
// damaged block, or Lines without a usable band spacing), and then no path may be changed.
bool computeRunValues(const EffectsParams& params, RunValues& values);

// One cached path: its fill made a gradient, rebuilt and placed, then its opacity and blend
// mode. A non-zero code ends the run.
NqlResult rewritePath(ArtRef art, const EffectsParams& params, RunValues& values);

// Effects other than Lines and Randomized: each stop of `current` through the effect's stop
// operation into `fresh`, with the skip/create runs and the apply chance.
NqlResult applyStopRules(const EffectsParams& params, const RunValues& values, GradientRef current,
                         GradientRef fresh, int16_t stopCount);

// Lines: the first gap of the bands between minimumStop and maximumStop; false when there is no
// usable spacing.
bool computeBandStep(const EffectsParams& params, float bandZoom, float* bandStep);
// Lines: `fresh` becomes alternating bands of the current gradient's last and first colours.
// The host's codes are not examined.
void buildLines(const EffectsParams& params, const RunValues& values, GradientRef current,
                GradientRef fresh, int16_t stopCount);

// Randomized: new stops of a colour family, or the existing stops recoloured.
NqlResult buildRandomized(const EffectsParams& params, const RunValues& values, GradientRef current,
                          GradientRef fresh, int16_t stopCount);
NqlResult randomizeStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                        int16_t destinationIndex, int32_t read, int32_t insert, int32_t limitColor,
                        float position, int32_t stopsToAdd, float midpointBlur,
                        int32_t applyMidpointBlur, float jitterAmount, float spreadLimit,
                        int32_t reset);

// Puts `fresh` into the working style's fill, places it, writes the style back, blends it with
// the untouched one and optionally keeps it as a swatch. The host's codes are not examined.
void finishFill(ArtRef art, PathStyle& working, const PathStyle& untouched, GradientRef fresh,
                const EffectsParams& params, RunValues& values);
