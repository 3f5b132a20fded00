/*
 * Changes the first and last working stops of both gradients in place, by the chosen mode. The
 * dispatcher at the end picks which stops a mode touches, and the helpers above it work on the
 * stops they are handed, by colour kind. The generator calls it once per run, after the overlay
 * colours are chosen and before either gradient is built. Modes that draw random numbers use up
 * the shared sequence in the order of their calls, so reordering those calls changes which stop
 * gets which number.
 */
#include "texture/stop_operations.h"

#include <initializer_list>

#include "shell/random_draw.h"

namespace {

// Every channel but four-colour black becomes a fresh draw.
void randomise(GradientStop& stop) {
    const ChannelRange channels = colourChannelsWithoutBlack(stop.color.kind);
    for (int32_t c = channels.first; c < channels.first + channels.count; ++c) {
        stop.color.values[c] = drawRandom();
    }
}

// The target's kind decides which channels are written, and the source is read at the same
// indexes. A four-colour target keeps the black it had.
void negate(const GradientStop& from, GradientStop& to) {
    const ChannelRange channels = colourChannelsWithoutBlack(to.color.kind);
    for (int32_t c = channels.first; c < channels.first + channels.count; ++c) {
        to.color.values[c] = 1.0f - from.color.values[c];
    }
}

void average(GradientStop& stop) {
    float* v = stop.color.values;
    switch (stop.color.kind) {
        case kFourColor:
            // Black counts in the mean and is overwritten too: 0.8, 0.4, 0.2 and 0.2 all become
            // 0.4.
            v[0] = v[1] = v[2] = v[3] = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
            break;
        case kThreeColor:
            v[0] = v[1] = v[2] = (v[0] + v[1] + v[2]) * 0.33333334f;
            break;
        case kGrayColor:
            // A single channel is its own mean, so gray gets a random value instead. Custom
            // colours fall to the default and keep their tint.
            v[0] = drawRandom();
            break;
        default:
            break;
    }
}

// Black or white in the kind's own terms: full ink for four-colour, gray and tints, no light
// for three-colour.
void paintBlackOrWhite(GradientStop& stop, bool black) {
    const int32_t kind = stop.color.kind;
    const float ink = black ? 1.0f : 0.0f;
    const float value = kind == kThreeColor ? 1.0f - ink : ink;
    // The full range is used here, black included, so four-colour white clears the black channel
    // as well.
    const ChannelRange channels = colourChannels(kind);
    for (int32_t c = channels.first; c < channels.first + channels.count; ++c) {
        stop.color.values[c] = value;
    }
}

// Channel `index` (0..2) becomes a fresh draw in stops whose kind has that channel.
void randomiseChannel(GradientStop& stop, int32_t index) {
    const int32_t kind = stop.color.kind;
    // Custom colours are left out: their tint shares index 1 and would otherwise be redrawn as a
    // second channel.
    const bool hasChannel =
        kind == kFourColor || kind == kThreeColor || (kind == kGrayColor && index == 0);
    if (hasChannel) stop.color.values[index] = drawRandom();
}

}  // namespace

void applyStopOperation(int32_t stopsMode, WorkingStops& s) {
    switch (stopsMode) {
        case 1:
            randomise(s.lastStop1);
            randomise(s.firstStop1);
            randomise(s.firstStop2);
            randomise(s.lastStop2);
            break;
        case 2:
            // Gradient 1 keeps the source colours, gradient 2 gets their negatives.
            negate(s.lastStop1, s.lastStop2);
            negate(s.firstStop1, s.firstStop2);
            break;
        case 3:
            average(s.lastStop1);
            average(s.lastStop2);
            average(s.firstStop1);
            average(s.firstStop2);
            break;
        case 4:
            // The two gradients run in opposite directions: gradient 1 from black to white,
            // gradient 2 from white to black.
            paintBlackOrWhite(s.lastStop1, false);
            paintBlackOrWhite(s.firstStop2, false);
            paintBlackOrWhite(s.lastStop2, true);
            paintBlackOrWhite(s.firstStop1, true);
            break;
        case 5:
            randomise(s.lastStop1);
            randomise(s.firstStop1);
            break;
        case 6:
            randomise(s.firstStop2);
            randomise(s.lastStop2);
            break;
        case 7:
        case 8:
        case 9:
            for (GradientStop* stop : {&s.lastStop1, &s.lastStop2, &s.firstStop1, &s.firstStop2}) {
                // Modes 7, 8 and 9 become channel 0, 1 and 2. Gray stops therefore change in mode
                // 7 only.
                randomiseChannel(*stop, stopsMode - 7);
            }
            break;
        default:
            break;  // " Stops - current first / end stops" and unknown entries
    }
}
