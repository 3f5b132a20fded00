/*
 * Does the channel arithmetic and the host reads and writes that the stop operations are built
 * from. Channels are treated as fractions from 0 to 1, and channelCount decides how many of a
 * colour's values are touched, so a kind without channels keeps its values. Jitter draws from the
 * same random source as the rest of the run, so changing the number or order of draws changes what
 * later steps get.
 */
#include "effects/stop_color.h"

#include <algorithm>

#include "shell/color_channels.h"
#include "shell/suites.h"

float drawSign() {
    return drawRandom() > 0.5f ? -1.0f : 1.0f;
}

int32_t channelCount(const Color& color) {
    return processChannelCount(color.kind);  // a custom colour's tint is no channel here
}

float channelScale(const Color& color) {
    return color.kind == kThreeColor ? kRgbChannelScale : kPercentChannelScale;
}

float limitToUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Comes round one turn only: 1.25 becomes 0.25 and -0.25 becomes 0.75, while 2.5 becomes 1.5.
// Exactly 0 and 1 stay as they are.
float wrapChannel(float value, int32_t wrap) {
    if (wrap != 1) return limitToUnit(value);
    if (value > 1.0f) return value - 1.0f;
    if (value < 0.0f) return value + 1.0f;
    return value;
}

void limitChannels(Color& color) {
    const int32_t count = channelCount(color);
    for (int32_t k = 0; k < count; ++k) color.values[k] = limitToUnit(color.values[k]);
}

void applyMidpointStep(GradientStop& stop, float midpointBlur, int32_t applyMidpointBlur) {
    if (applyMidpointBlur == 1) {
        stop.midPoint = std::clamp(midpointBlur, kLowestMidPoint, kHighestMidPoint);
    }
}

void jitterChannels(Color& color, float jitterAmount) {
    const int32_t count = channelCount(color);
    for (int32_t k = 0; k < count; ++k) {
        const float sign = drawSign();
        const float amount = drawRandom();
        // Black carries the most weight in process colour, so it moves a third as far.
        const bool black = color.kind == kFourColor && k == 3;
        // With a jitterAmount of 0.3, a draw of 0.5 and a sign of -1, a channel falls by 0.15 and
        // black by 0.05.
        color.values[k] +=
            black ? amount * jitterAmount * sign * kOneThird : amount * jitterAmount * sign;
    }
    limitChannels(color);
}

// At 0 the limiting is skipped too, so a caller that needs channels within 0..1 has to limit them
// itself.
void jitterColor(Color& color, float jitterAmount) {
    if (jitterAmount != 0.0f) jitterChannels(color, jitterAmount);
}

NqlResult readStop(GradientRef gradient, int16_t index, GradientStop* stop) {
    return sGradient->getStop(gradient, index, stop);
}

NqlResult writeStop(GradientRef gradient, int16_t index, int32_t insert, const GradientStop& stop) {
    return insert == 1 ? sGradient->insertStop(gradient, index, &stop)
                       : sGradient->setStop(gradient, index, &stop);
}
