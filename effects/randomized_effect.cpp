// The Randomized effect: new stops of a chosen colour family at random gaps, or the existing
// stops given random colours, each kept within a spread of the stop written before it.
#include <algorithm>
#include <cstdint>

#include "effects/effects_engine.h"
#include "effects/stop_color.h"

namespace {

struct StopFamily {
    int32_t kind;  // -1: the stop keeps its own kind and channels
    float channels[4];
};

// By `stopsToAdd`; the channels are what randomising starts from.
const StopFamily kStopFamilies[kStopFamilyCount] = {
    {-1, {0, 0, 0, 0}},           // " Do not add stops"
    {kThreeColor, {1, 1, 1, 0}},  // " RGB stops"
    {kFourColor, {1, 1, 1, 1}},   // " CYMK stops (Black - 100%"
    {kFourColor, {1, 1, 1, 0}},   // " CYMK stops (Black - 0%"
    {kGrayColor, {1, 0, 0, 0}},   // " Grayscale stops"
    {kThreeColor, {1, 0, 0, 0}},  // " Red (RGB) stops"
    {kThreeColor, {0, 1, 0, 0}},  // " Green (RGB) stops"
    {kThreeColor, {0, 0, 1, 0}},  // " Blue (RGB) stops"
    {kFourColor, {1, 0, 0, 0}},   // " Cyan (CMYK) stops"
    {kFourColor, {0, 1, 0, 0}},   // " Magenta (CMYK) stops"
    {kFourColor, {0, 0, 1, 0}},   // " Yellow (CMYK) stops"
    {kThreeColor, {1, 1, 0, 0}},  // " Red + Green (RGB) stops"
    {kThreeColor, {1, 0, 1, 0}},  // " Red + Blue (RGB) stops"
    {kThreeColor, {0, 1, 1, 0}},  // " Green + Blue (RGB) stops"
};

// The channels of the stop written last (C/R/gray, M/G, Y/B, K).
float lastRandomColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// The gap to the next new stop: random, but never below `rampGap`.
float nextGap(const EffectsParams& params) {
    const float gap = drawRandom() * 200.0f / static_cast<float>(params.maxStops);
    return gap < params.rampGap ? params.rampGap : gap;
}

NqlResult randomizeWith(const EffectsParams& params, const RunValues& values, GradientRef source,
                        GradientRef destination, int16_t sourceIndex, int16_t destinationIndex,
                        int32_t read, int32_t insert, float position, int32_t reset) {
    return randomizeStop(source, destination, sourceIndex, destinationIndex, read, insert,
                         params.limitColor, position, values.stopsToAdd, params.midpointBlur,
                         params.applyMidpointBlur, values.jitterAmount, values.spreadLimit, reset);
}

NqlResult addFamilyStops(const EffectsParams& params, const RunValues& values, GradientRef fresh) {
    // The new gradient's own two stops become family stops at 0 and 100.
    randomizeWith(params, values, fresh, fresh, 0, 0, 1, 0, 0.0f, 1);
    randomizeWith(params, values, fresh, fresh, 1, 1, 1, 0, 100.0f, 1);
    // A count beyond what a gradient holds (a damaged block) stops at the gradient's limit.
    const int32_t repeats =
        std::clamp<int64_t>(static_cast<int64_t>(params.maxStops) - 2, 0, kMaxGradientStops - 2);
    float position = 0.0f;
    int16_t insertAt = 1;
    int32_t createLeft = params.createCount;
    int32_t skipLeft = 0;
    for (int32_t k = 0; k < repeats; ++k) {
        if (skipLeft > 0) {
            position += nextGap(params);
            if (position > 100.0f) break;
            createLeft = params.createCount;
            --skipLeft;
            continue;
        }
        const float apply = drawRandom();
        position += nextGap(params);
        if (position > 100.0f) break;
        if (apply <= values.applyChance) {
            randomizeWith(params, values, fresh, fresh, 0, insertAt, 0, 1, position, 1);
            ++insertAt;
        }
        if (--createLeft == 0) skipLeft = params.skipCount;
    }
    return kNoError;
}

NqlResult recolorStops(const EffectsParams& params, const RunValues& values, GradientRef current,
                       GradientRef fresh, int16_t stopCount) {
    NqlResult result = kNoError;
    if (stopCount <= 2) {
        result = randomizeWith(params, values, current, fresh, 0, 0, 1, 0, 0.0f, 1);
        if (result != kNoError) return result;
        return randomizeWith(params, values, current, fresh, 1, 1, 1, 0, 0.0f, 1);
    }
    result = randomizeWith(params, values, current, fresh, 0, 0, 1, 0, 0.0f, 1);
    if (result != kNoError) return result;
    result = randomizeWith(params, values, current, fresh, static_cast<int16_t>(stopCount - 1), 1,
                           1, 0, 0.0f, 0);
    if (result != kNoError) return result;
    for (int16_t i = 1; i <= stopCount - 2; ++i) {
        result = randomizeWith(params, values, current, fresh, i, i, 1, 1, 0.0f, 0);
        if (result != kNoError) return result;
    }
    return kNoError;
}

}  // namespace

NqlResult randomizeStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                        int16_t destinationIndex, int32_t read, int32_t insert, int32_t limitColor,
                        float position, int32_t stopsToAdd, float midpointBlur,
                        int32_t applyMidpointBlur, float jitterAmount, float spreadLimit,
                        int32_t reset) {
    if (reset == 1) {
        for (float& channel : lastRandomColor) channel = 0.0f;
    }
    // A stop made without reading starts as an even midpoint; the family sets the rest.
    GradientStop stop{};
    stop.midPoint = 50.0f;
    stop.color.kind = kGrayColor;
    if (read == 1) {
        const NqlResult result = readStop(source, sourceIndex, &stop);
        if (result != kNoError) return result;
    }
    const StopFamily& family =
        kStopFamilies[stopsToAdd >= 0 && stopsToAdd < kStopFamilyCount ? stopsToAdd : 0];
    if (family.kind >= 0) {
        stop.color.kind = family.kind;
        for (int32_t k = 0; k < 4; ++k) stop.color.values[k] = family.channels[k];
    }
    const int32_t count = channelCount(stop.color);
    for (int32_t k = 0; k < count; ++k) {
        float& channel = stop.color.values[k];
        channel = limitColor == 1 ? drawRandom() * channel : drawRandom();
    }
    jitterColor(stop.color, jitterAmount);
    for (int32_t k = 0; k < count; ++k) {
        float& channel = stop.color.values[k];
        const float lastChannel = lastRandomColor[k];
        if (lastChannel - channel > spreadLimit) {
            channel = lastChannel - spreadLimit;
        } else if (channel - lastChannel > spreadLimit) {
            channel = lastChannel + spreadLimit;
        }
    }
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    if (stopsToAdd != 0) stop.rampPoint = position;
    const NqlResult result = writeStop(destination, destinationIndex, insert, stop);
    if (result != kNoError) return result;
    for (int32_t k = 0; k < count; ++k) lastRandomColor[k] = stop.color.values[k];
    return kNoError;
}

NqlResult buildRandomized(const EffectsParams& params, const RunValues& values, GradientRef current,
                          GradientRef fresh, int16_t stopCount) {
    if (values.stopsToAdd != 0) return addFamilyStops(params, values, fresh);
    return recolorStops(params, values, current, fresh, stopCount);
}
