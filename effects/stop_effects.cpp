// The stop operations of Colors, Invert, Lightness, Midpoints/blur, Replace channels, Remove
// stops and Shift stops, and the plain copy.
#include "effects/stop_effects.h"

#include <algorithm>

#include "effects/stop_color.h"

NqlResult copyStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                   int16_t destinationIndex, int32_t insert) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult colorsStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                     int16_t destinationIndex, int32_t insert, const float colorsValue[4],
                     int32_t colorsRandom, int32_t colorsWrap, float jitterAmount,
                     float midpointBlur, int32_t applyMidpointBlur) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    const int32_t count = channelCount(stop.color);
    const float scale = channelScale(stop.color);
    for (int32_t k = 0; k < count; ++k) {
        const float value = colorsRandom == 1 ? colorsValue[k] * drawRandom() : colorsValue[k];
        stop.color.values[k] = wrapChannel(stop.color.values[k] + value * scale, colorsWrap);
    }
    limitChannels(stop.color);
    jitterColor(stop.color, jitterAmount);
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult invertStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                     int16_t destinationIndex, int32_t insert, const float invertValue[4],
                     const int32_t invertChannel[4], float jitterAmount, float midpointBlur,
                     int32_t applyMidpointBlur) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    const int32_t count = channelCount(stop.color);
    const float scale = channelScale(stop.color);
    for (int32_t k = 0; k < count; ++k) {
        float& channel = stop.color.values[k];
        if (invertChannel[k] == 1) channel = invertValue[k] * scale - channel;
        channel = limitToUnit(channel);
    }
    jitterColor(stop.color, jitterAmount);
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult lightnessStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                        int16_t destinationIndex, int32_t insert, float lightPercent,
                        float jitterAmount, float midpointBlur, int32_t applyMidpointBlur) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    // One random offset for the whole stop, drawn whatever its kind.
    const float sign = drawSign();
    const float amount = drawRandom();
    const float offset = amount * jitterAmount * sign;
    const float light = lightPercent * 0.01f;
    const int32_t count = channelCount(stop.color);
    for (int32_t k = 0; k < count; ++k) {
        float& channel = stop.color.values[k];
        const bool black = stop.color.kind == kFourColor && k == 3;
        channel =
            limitToUnit(black ? light * channel + offset * kOneThird : offset + light * channel);
    }
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult midpointStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                       int16_t destinationIndex, int32_t insert, float midpointBlur,
                       int32_t addMidpoint, int32_t applyMidpointBlur, float jitterAmount) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    if (applyMidpointBlur == 1) {
        const float midPoint = addMidpoint == 1 ? midpointBlur + stop.midPoint : midpointBlur;
        stop.midPoint = std::clamp(midPoint, kLowestMidPoint, kHighestMidPoint);
    }
    jitterColor(stop.color, jitterAmount);
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult replaceStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                      int16_t destinationIndex, int32_t insert, const float replaceValue[4],
                      const int32_t replaceChannel[4], float addAmount, int32_t replaceWrap,
                      int32_t applyMidpointBlur, float midpointBlur, float jitterAmount) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    jitterColor(stop.color, jitterAmount);
    const int32_t count = channelCount(stop.color);
    const float scale = channelScale(stop.color);
    for (int32_t k = 0; k < count; ++k) {
        float& channel = stop.color.values[k];
        const float base = replaceChannel[k] == 1 ? replaceValue[k] * scale : channel;
        // The amount added is in hundredths for every kind; a wrapped result is kept as it is.
        channel = wrapChannel(base + addAmount, replaceWrap);
    }
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult removeStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                     int16_t destinationIndex, int32_t insert, int32_t applyMidpointBlur,
                     float midpointBlur, float jitterAmount) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    jitterColor(stop.color, jitterAmount);
    return writeStop(destination, destinationIndex, insert, stop);
}

NqlResult shiftStop(GradientRef source, GradientRef destination, int16_t sourceIndex,
                    int16_t destinationIndex, int32_t insert, float shiftStops,
                    int32_t applyMidpointBlur, float midpointBlur, float jitterAmount) {
    GradientStop stop{};
    const NqlResult result = readStop(source, sourceIndex, &stop);
    if (result != kNoError) return result;
    stop.rampPoint = std::clamp(stop.rampPoint + shiftStops, 0.0f, 100.0f);
    applyMidpointStep(stop, midpointBlur, applyMidpointBlur);
    jitterColor(stop.color, jitterAmount);
    return writeStop(destination, destinationIndex, insert, stop);
}
