// The stop operations of the effects that work stop by stop. Each reads stop `sourceIndex` of
// `source`, changes it, and writes it into `destination` at `destinationIndex` (inserted when
// `insert` is 1, else overwriting). A failing read is returned before anything changes; the
// write's code is the result.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"

// A stop left alone: written as read.
NqlResult copyStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                   int16_t destinationIndex, int32_t insert);

// Every channel becomes one value computed from the colour by the `averagePreset` formula.
NqlResult averageStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                      int16_t destinationIndex, int32_t insert, int32_t averagePreset,
                      float jitterAmount, float midpointBlur, int32_t applyMidpointBlur);

NqlResult colorsStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                     int16_t destinationIndex, int32_t insert, const float colorsValue[4],
                     int32_t colorsRandom, int32_t colorsWrap, float jitterAmount,
                     float midpointBlur, int32_t applyMidpointBlur);

NqlResult invertStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                     int16_t destinationIndex, int32_t insert, const float invertValue[4],
                     const int32_t invertChannel[4], float jitterAmount, float midpointBlur,
                     int32_t applyMidpointBlur);

NqlResult lightnessStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                        int16_t destinationIndex, int32_t insert, float lightPercent,
                        float jitterAmount, float midpointBlur, int32_t applyMidpointBlur);

NqlResult midpointStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                       int16_t destinationIndex, int32_t insert, float midpointBlur,
                       int32_t addMidpoint, int32_t applyMidpointBlur, float jitterAmount);

NqlResult replaceStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                      int16_t destinationIndex, int32_t insert, const float replaceValue[4],
                      const int32_t replaceChannel[4], float addAmount, int32_t replaceWrap,
                      int32_t applyMidpointBlur, float midpointBlur, float jitterAmount);

// Used for the end stops only; the driver drops the middle stops itself.
NqlResult removeStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                     int16_t destinationIndex, int32_t insert, int32_t applyMidpointBlur,
                     float midpointBlur, float jitterAmount);

NqlResult shiftStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                    int16_t destinationIndex, int32_t insert, float shiftStops,
                    int32_t applyMidpointBlur, float midpointBlur, float jitterAmount);

// Adds to every channel what the previous Zap stop of the gradient ended with; `reset` 1 starts
// the chain afresh (the driver's first stop of each gradient).
NqlResult zapStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                  int16_t destinationIndex, int32_t insert, int32_t applyMidpointBlur,
                  float midpointBlur, float jitterAmount, int32_t reset);

// The value the averaging preset computes from a process or RGB colour (presets 21 to 24 draw),
// limited to 0..1. Presets outside the popup's list compute the default average.
float averagePresetValue(int32_t averagePreset, const Color& color);
