/*
 * Arithmetic done in place on one colour at a time. The two range functions turn a colour kind
 * into a span of channel indexes, and the jitter and fade loop over that span, so neither needs to
 * know the kind. The overlay instead switches on the kind, because it treats four-colour black
 * apart from the inks.
 */
#include "texture/stop_colour.h"

#include <cstddef>

#include "shell/color_channels.h"
#include "shell/random_draw.h"

// Channel index 1 of every kind must be the custom colour's tint.
static_assert(offsetof(Color, custom.tint) == offsetof(Color, values[1]));

ChannelRange colourChannels(int32_t kind) {
    if (kind == kCustomColor) return {1, 1};
    return {0, processChannelCount(kind)};
}

ChannelRange colourChannelsWithoutBlack(int32_t kind) {
    if (kind == kFourColor) return {0, 3};
    return colourChannels(kind);
}

void jitterColour(Color& colour, float jitter) {
    const ChannelRange channels = colourChannels(colour.kind);
    const int32_t end = channels.first + channels.count;
    for (int32_t c = channels.first; c < end; ++c) {
        // The sign is drawn in its own statement, so it takes the earlier number of the random
        // sequence and the amount the later one.
        const float sign = drawRandom() <= 0.5f ? 1.0f : -1.0f;
        colour.values[c] = colour.values[c] + sign * drawRandom() * jitter;
    }
    // With jitter 0.2, a channel at 0.9, a plus sign and a draw of 0.75 give 1.05, cut to 1.
    for (int32_t c = channels.first; c < end; ++c) {
        if (colour.values[c] < 0.0f) colour.values[c] = 0.0f;
    }
    for (int32_t c = channels.first; c < end; ++c) {
        if (colour.values[c] > 1.0f) colour.values[c] = 1.0f;
    }
}

void fadeColour(Color& colour, float fadeCenter, float position) {
    // Written as a negated test so that a centre that is not a number also means no fade.
    if (!(fadeCenter >= 0.0f)) return;
    const float c = fadeCenter;
    const float p = position;
    // Stays 0 for a stop exactly at the centre. With centre 20, position 60 gives 40 / 80 = 0.5
    // and position 100 gives 1.
    float factor = 0.0f;
    // A centre at 0 or 100 leaves no room on one side; a stop there (only a stop range outside
    // 0..100 puts one there) keeps its full colour instead of dividing by zero.
    if (p < c) {
        factor = c > 0.0f ? (c - p) / c : 1.0f;
    } else if (p > c) {
        factor = c < 100.0f ? (p - c) / (100.0f - c) : 1.0f;
    }
    const ChannelRange channels = colourChannels(colour.kind);
    for (int32_t ch = channels.first; ch < channels.first + channels.count; ++ch) {
        colour.values[ch] *= factor;
    }
}

void overlayColourStop(Color& colour, const OverlayColour& overlay, int32_t period,
                       int32_t overlayChoice, int32_t counter) {
    // The period is tested first, which keeps the remainder from dividing by zero. Period 3 paints
    // counters 0, 3 and 6.
    if (period <= 0 || overlayChoice <= 0 || counter % period != 0) return;
    switch (colour.kind) {
        case kFourColor:
            colour.values[0] = overlay.values[0];
            colour.values[1] = overlay.values[1];
            colour.values[2] = overlay.values[2];
            colour.values[3] = 0.0f;
            break;
        case kThreeColor:
            colour.values[0] = overlay.values[0];
            colour.values[1] = overlay.values[1];
            colour.values[2] = overlay.values[2];
            break;
        case kGrayColor:
            colour.values[0] = overlay.values[0];
            break;
        case kCustomColor:
            colour.custom.tint = overlay.values[1];
            break;
        default:
            break;
    }
}
