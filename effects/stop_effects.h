// The stop operations of the effects that work stop by stop. Each reads the call's stop, changes
// it, and writes it (stop_color.h: StopCall, rewriteStop). A failing read is returned before
// anything changes; the write's code is the result.
#pragma once

#include <cstdint>

#include "effects/stop_color.h"
#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"

// A stop left alone: written as read.
NqlResult copyStop(const StopCall& call);

// Every channel becomes one value computed from the colour by the `averagePreset` formula.
NqlResult averageStop(const StopCall& call, int32_t averagePreset);

NqlResult colorsStop(const StopCall& call, const float colorsValue[4], int32_t colorsRandom,
                     int32_t colorsWrap);

NqlResult invertStop(const StopCall& call, const float invertValue[4],
                     const int32_t invertChannel[4]);

NqlResult lightnessStop(const StopCall& call, float lightPercent);

NqlResult midpointStop(const StopCall& call, int32_t addMidpoint);

NqlResult replaceStop(const StopCall& call, const float replaceValue[4],
                      const int32_t replaceChannel[4], float addAmount, int32_t replaceWrap);

// Used for the end stops only; the driver drops the middle stops itself.
NqlResult removeStop(const StopCall& call);

NqlResult shiftStop(const StopCall& call, float shiftStops);

// Adds to every channel what the previous Zap stop of the gradient ended with; `reset` 1 starts
// the chain afresh (the driver's first stop of each gradient).
NqlResult zapStop(const StopCall& call, int32_t reset);

// The value the averaging preset computes from a process or RGB colour (presets 21 to 24 draw),
// limited to 0..1. Presets outside the popup's list compute the default average.
float averagePresetValue(int32_t averagePreset, const Color& color);
