// The steps every stop operation shares: the host's random draws, the colour channels a stop's
// kind has, the midpoint step, jitter, wrap and the host's stop reads and writes.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"
#include "shell/random_draw.h"  // drawRandom: one draw of the host's random operation

// Single-precision constants the arithmetic is defined with.
inline constexpr float kOneThird = 0.33333334f;
inline constexpr float kOneSixth = 0.16666667f;
inline constexpr float kOneTenth = 0.1f;
inline constexpr float kOneSixtyFifth = 0.015384615f;
inline constexpr float kRgbChannelScale = 0.003921569f;  // 1/255
inline constexpr float kPercentChannelScale = 0.01f;

inline constexpr float kLowestMidPoint = 13.0f;
inline constexpr float kHighestMidPoint = 87.0f;

// A sign draw: -1 when the draw is above 0.5, else +1.
float drawSign();

// Channels the effects change: four for process colour, three for RGB, one for gray, none for
// every other kind.
int32_t channelCount(const Color& color);
// What one unit of a dialog value is worth on a channel: 1/255 for RGB, a hundredth otherwise.
float channelScale(const Color& color);
float limitToUnit(float value);
// With `wrap` 1 a value above 1 or below 0 comes round the other side once; else it is limited.
float wrapChannel(float value, int32_t wrap);
void limitChannels(Color& color);

// `midPoint` = `midpointBlur` within 13..87, when `applyMidpointBlur` is 1.
void applyMidpointStep(GradientStop& stop, float midpointBlur, int32_t applyMidpointBlur);

// Moves each channel by a random amount of up to `jitterAmount` either way (black by a third of
// it) and limits the channels; two draws per channel even when the amount is 0.
void jitterChannels(Color& color, float jitterAmount);
// The same, except that an amount of 0 changes and draws nothing.
void jitterColor(Color& color, float jitterAmount);

NqlResult readStop(GradientRef gradient, int16_t index, GradientStop* stop);
// Inserts the stop at `index` when `insert` is 1, else overwrites stop `index`.
NqlResult writeStop(GradientRef gradient, int16_t index, int32_t insert, const GradientStop& stop);

// One stop of a run: read from `source` at `sourceIndex`, written into `destination` at
// `destinationIndex` (inserted when `insert` is 1, else overwriting), with the run's midpoint and
// jitter settings.
struct StopCall {
    GradientRef source;
    GradientRef destination;
    int16_t sourceIndex;
    int16_t destinationIndex;
    int32_t insert;
    float midpointBlur;
    int32_t applyMidpointBlur;
    float jitterAmount;
};

// The call's midpoint step and jitter (see applyMidpointStep and jitterColor).
inline void applyMidpointStep(GradientStop& stop, const StopCall& call) {
    applyMidpointStep(stop, call.midpointBlur, call.applyMidpointBlur);
}
inline void jitterColor(Color& color, const StopCall& call) {
    jitterColor(color, call.jitterAmount);
}

// Reads the call's stop, lets `change` work on it and writes it. A failing read is returned
// before anything changes; otherwise the write's code is the result.
template <class Change>
NqlResult rewriteStop(const StopCall& call, Change&& change) {
    GradientStop stop{};
    const NqlResult result = readStop(call.source, call.sourceIndex, &stop);
    if (result != kNoError) return result;
    change(stop);
    return writeStop(call.destination, call.destinationIndex, call.insert, stop);
}
