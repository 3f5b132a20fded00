#include "texture/overlay_colours.h"

#include "shell/random_draw.h"

namespace {

// " Channel1" .. " Channel6" for channels 1..3; one-channel kinds take the first value.
constexpr float kChannelPatterns[6][3] = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0},
};

float whiteOf(int32_t kind) {
    return kind == kThreeColor ? 1.0f : 0.0f;
}
float blackOf(int32_t kind) {
    return kind == kThreeColor ? 0.0f : 1.0f;
}

// The value of channel `position` (0 for one-channel kinds) of the entry; a and b are the same
// channel of the first and last stop. Draws happen here, channel by channel.
float overlayValue(int32_t choice, int32_t kind, int32_t position, float a, float b) {
    switch (choice) {
        case 1:
            // " Black": drawn as a random colour would be, so the draws after it stay where
            // they are, then painted black in the colour kind's own terms.
            drawRandom();
            return blackOf(kind);
        case 2:
            return whiteOf(kind);
        case 3:
            return 0.5f;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            return kChannelPatterns[choice - 4][position];
        case 10:
        case 11:
        case 12:
            return position == choice - 10 ? drawRandom() : 0.0f;
        case 13:
            return drawRandom() * a;
        case 14:
            return drawRandom() * b;
        case 15:
            return a;
        case 16:
            return b;
        case 17:
            return (a + b) * 0.5f;
        case 18:
            return a * 0.5f;
        case 19:
            return b * 0.5f;
        case 20:
            return 1.0f - a;
        default:
            return 1.0f - b;  // 21
    }
}

}  // namespace

void chooseOverlayColour(int32_t choice, const GradientStop& first, const GradientStop& last,
                         OverlayColour& colour) {
    if (choice < 1 || choice > 21) return;  // " 1 - No overlay" and unknown entries
    const int32_t kind = first.color.kind;
    const ChannelRange channels = colourChannelsWithoutBlack(kind);
    for (int32_t j = 0; j < channels.count; ++j) {
        const int32_t c = channels.first + j;
        colour.values[c] =
            overlayValue(choice, kind, j, first.color.values[c], last.color.values[c]);
    }
}
