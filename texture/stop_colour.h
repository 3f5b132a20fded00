// Colour arithmetic on gradient stops: which channels a colour kind has, and the jitter, fade and
// overlay that the line gradient builder applies to each stop. Kinds without channels (pattern,
// gradient, none) pass through everything unchanged.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"

// The colour an overlay paints into every n-th stop: values 1..3 (index 0..2).
struct OverlayColour {
    float values[3];
};

// Channels first .. first + count - 1 of Color::values; a custom colour's tint is values[1].
struct ChannelRange {
    int32_t first;
    int32_t count;
};

// Every channel of the kind: cyan..black, red..blue, gray, tint.
ChannelRange colourChannels(int32_t kind);
// The same without the black of four-colour: the channels overlays and stop operations write.
ChannelRange colourChannelsWithoutBlack(int32_t kind);

// Two draws per channel: the sign, then the amount; the result is kept within 0..1.
void jitterColour(Color& colour, float jitter);
// Scales the channels towards nothing at the fade centre; no fade for a negative centre.
void fadeColour(Color& colour, float fadeCenter, float position);
// Paints the overlay colour when the period is positive, an overlay is chosen and the counter is
// a multiple of the period. Four-colour stops lose their black.
void overlayColourStop(Color& colour, const OverlayColour& overlay, int32_t period,
                       int32_t overlayChoice, int32_t counter);
