// The stop operations of Colors, Invert, Lightness, Midpoints/blur, Replace channels, Remove
// stops and Shift stops, and the plain copy.
#include "effects/stop_effects.h"

#include <algorithm>

#include "effects/stop_color.h"

NqlResult copyStop(const StopCall& call) {
    return rewriteStop(call, [](GradientStop&) {});
}

NqlResult colorsStop(const StopCall& call, const float colorsValue[4], int32_t colorsRandom,
                     int32_t colorsWrap) {
    // In RGB a value of 51 adds 0.2, so a channel at 0.9 reaches 1.1 and ends near 0.1 with wrap,
    // or at 1 without. With colorsRandom each channel's value is scaled by its own draw.
    return rewriteStop(call, [&](GradientStop& stop) {
        applyMidpointStep(stop, call);
        const int32_t count = channelCount(stop.color);
        const float scale = channelScale(stop.color);
        for (int32_t k = 0; k < count; ++k) {
            const float value = colorsRandom == 1 ? colorsValue[k] * drawRandom() : colorsValue[k];
            stop.color.values[k] = wrapChannel(stop.color.values[k] + value * scale, colorsWrap);
        }
        // Needed after wrapChannel, which turns a value only once; jitterColor would not limit a
        // large sum when the jitter is 0.
        limitChannels(stop.color);
        jitterColor(stop.color, call);
    });
}

NqlResult invertStop(const StopCall& call, const float invertValue[4],
                     const int32_t invertChannel[4]) {
    return rewriteStop(call, [&](GradientStop& stop) {
        applyMidpointStep(stop, call);
        const int32_t count = channelCount(stop.color);
        const float scale = channelScale(stop.color);
        for (int32_t k = 0; k < count; ++k) {
            float& channel = stop.color.values[k];
            // With an invertValue of 100 a process channel of 0.3 becomes 0.7; with 60, a channel
            // of 0.8 gives -0.2 and is limited to 0. Channels not chosen are still limited.
            if (invertChannel[k] == 1) channel = invertValue[k] * scale - channel;
            channel = limitToUnit(channel);
        }
        jitterColor(stop.color, call);
    });
}

NqlResult lightnessStop(const StopCall& call, float lightPercent) {
    return rewriteStop(call, [&](GradientStop& stop) {
        applyMidpointStep(stop, call);
        // One random offset for the whole stop, drawn whatever its kind.
        const float sign = drawSign();
        // Both draws happen even when jitterAmount is 0, unlike in jitterColor, so each stop uses
        // up two draws.
        const float amount = drawRandom();
        const float offset = amount * call.jitterAmount * sign;
        const float light = lightPercent * 0.01f;
        const int32_t count = channelCount(stop.color);
        for (int32_t k = 0; k < count; ++k) {
            float& channel = stop.color.values[k];
            const bool black = stop.color.kind == kFourColor && k == 3;
            // The channel is scaled, not shifted, by the percentage: at 30 percent, 0.5 becomes
            // 0.15 before the offset. That darkens RGB but lightens process colour, where it means
            // less ink.
            channel = limitToUnit(black ? light * channel + offset * kOneThird
                                        : offset + light * channel);
        }
    });
}

NqlResult midpointStop(const StopCall& call, int32_t addMidpoint) {
    return rewriteStop(call, [&](GradientStop& stop) {
        // applyMidpointStep would overwrite the stop's midpoint, so adding is done here. Adding 30
        // to a midpoint of 40 gives 70; added to 70 it gives 100, limited to 87.
        if (call.applyMidpointBlur == 1) {
            const float midPoint =
                addMidpoint == 1 ? call.midpointBlur + stop.midPoint : call.midpointBlur;
            stop.midPoint = std::clamp(midPoint, kLowestMidPoint, kHighestMidPoint);
        }
        jitterColor(stop.color, call);
    });
}

NqlResult replaceStop(const StopCall& call, const float replaceValue[4],
                      const int32_t replaceChannel[4], float addAmount, int32_t replaceWrap) {
    return rewriteStop(call, [&](GradientStop& stop) {
        // Jitter comes first, so a replaced channel loses it and is built from the chosen value
        // plus addAmount, while the other channels keep theirs.
        jitterColor(stop.color, call);
        const int32_t count = channelCount(stop.color);
        const float scale = channelScale(stop.color);
        for (int32_t k = 0; k < count; ++k) {
            float& channel = stop.color.values[k];
            const float base = replaceChannel[k] == 1 ? replaceValue[k] * scale : channel;
            // The amount added is in hundredths for every kind; a wrapped result is kept as it is.
            channel = wrapChannel(base + addAmount, replaceWrap);
        }
        applyMidpointStep(stop, call);
    });
}

NqlResult removeStop(const StopCall& call) {
    return rewriteStop(call, [&](GradientStop& stop) {
        applyMidpointStep(stop, call);
        jitterColor(stop.color, call);
    });
}

NqlResult shiftStop(const StopCall& call, float shiftStops) {
    return rewriteStop(call, [&](GradientStop& stop) {
        // Stops pushed past an end gather there: with a shift of 30, stops at 80 and 95 both land
        // on 100 and lose their spacing.
        stop.rampPoint = std::clamp(stop.rampPoint + shiftStops, 0.0f, 100.0f);
        applyMidpointStep(stop, call);
        jitterColor(stop.color, call);
    });
}
