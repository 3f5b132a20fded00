// The Average effect: one value from the colour's channels, by the chosen preset, for every
// channel.
#include "effects/stop_color.h"
#include "effects/stop_effects.h"

namespace {

// Reduces four channels to one number. The result may leave 0 to 1, so the caller limits it.
// Presets 21, 22 and 24 use one random draw, 23 uses two, and the others none.
float processValue(int32_t preset, float c, float m, float y, float k) {
    const float avg4 = (c + m + y + k) / 4.0f;
    switch (preset) {
        case 1:
            // The weights sum to five over a divisor of four, so four full channels give 1.25
            // before the limit.
            return (2 * c + m + y + k) / 4.0f;
        case 2:
            return (c + 2 * m + y + k) / 4.0f;
        case 3:
            return (c + m + 2 * y + k) / 4.0f;
        case 4:
            return (c + m + y + 2 * k) / 4.0f;
        case 5:
            return c * m * y * k;
        case 6:
            return c;
        case 7:
            return m;
        case 8:
            return y;
        case 9:
            return k;
        case 10:
            return (c + m + y) * kOneThird;
        case 11:
            // Can go negative: m and y at 1 with c and k at 0 give about -0.67.
            return (2 * c - m - y + k) * kOneThird;
        case 12:
            return avg4 > 0.5f ? 1.0f : 0.0f;
        case 13:
            // Not the exact inverse of preset 12: an average of exactly 0.5 gives 0 in both.
            return avg4 >= 0.5f ? 0.0f : 1.0f;
        case 14:
            return c + avg4;
        case 15:
            return (c - m + y - k) * kOneThird;
        case 16:
            return (m - c - y + k) * kOneThird;
        case 17:
            return (k + (c + m + y) / 2.0f) / 2.0f;
        case 18:
            return k > c ? 0.5f : 0.25f;
        case 19:
            return (4 * c + 3 * m + 2 * y + k) * kOneTenth;
        case 20:
            return (10 * c + 20 * m + 30 * y + 5 * k) * kOneSixtyFifth;
        case 21:
            return drawRandom() + avg4;
        case 22:
            return avg4 - drawRandom();
        case 23: {
            // Drawn in its own statement because C++ leaves the order of two calls within one
            // expression open, and swapped draws would change the result.
            const float first = drawRandom();
            return first + avg4 - drawRandom();
        }
        case 24:
            return drawRandom() * avg4;
        default:
            return avg4;
    }
}

// The three-channel counterpart, with its own numbering: preset 4 multiplies the channels here but
// doubles k in processValue.
float rgbValue(int32_t preset, float r, float g, float b) {
    const float avg3 = (r + g + b) * kOneThird;
    switch (preset) {
        case 1:
            return (2 * r + g + b) * kOneThird;
        case 2:
            return (r + 2 * g + b) * kOneThird;
        case 3:
            return (r + g + 2 * b) * kOneThird;
        case 4:
            return r * g * b;
        case 5:
            return r;
        case 6:
            return g;
        case 7:
            return b;
        case 8:
            return (2 * r - g + b) * kOneThird;
        case 9:
            return (r + 2 * g - b) * kOneThird;
        case 10:
            // The mean of the squares, which darkens mid-tones: three channels at 0.5 give 0.25.
            return (r * r + g * g + b * b) * kOneThird;
        case 11:
            return r + g + b;
        case 12:
            return avg3 > 0.5f ? 1.0f : 0.0f;
        case 13:
            return avg3 >= 0.5f ? 0.0f : 1.0f;
        case 14:
            return (r + g + b) * kOneSixth;
        case 15:
            return (3 * r + 2 * g + b) * kOneSixth;
        case 16:
            // The weights cancel, so equal channels give 0; 0.5, 0.25, 0.25 gives 0.75.
            return 3 * r - 2 * g - b;
        case 17:
            return 12 * r - 8 * g - 4 * b;
        case 18:
            return 3 * r;
        case 19:
            return r > g ? b : 1.0f - b;
        case 20:
            return 1.0f - avg3;
        case 21:
            return drawRandom() + avg3;
        case 22:
            return avg3 - drawRandom();
        case 23: {
            const float first = drawRandom();
            return first + avg3 - drawRandom();
        }
        case 24:
            return drawRandom() * avg3;
        default:
            return avg3;
    }
}

}  // namespace

// Picks the formula by colour kind, so one preset number can mean different mixes within a
// gradient of mixed kinds.
float averagePresetValue(int32_t averagePreset, const Color& color) {
    const float* v = color.values;
    switch (color.kind) {
        case kFourColor:
            return limitToUnit(processValue(averagePreset, v[0], v[1], v[2], v[3]));
        case kThreeColor:
            return limitToUnit(rgbValue(averagePreset, v[0], v[1], v[2]));
        default:
            return limitToUnit(v[0]);  // gray keeps its level
    }
}

NqlResult averageStop(const StopCall& call, int32_t averagePreset) {
    return rewriteStop(call, [&](GradientStop& stop) {
        applyMidpointStep(stop, call);
        const int32_t count = channelCount(stop.color);
        if (count > 0) {
            // Computed once before the loop, which overwrites the channels it reads. With the
            // default preset, 0.2, 0.4, 0.6, 0 becomes 0.3 in all four.
            const float value = averagePresetValue(averagePreset, stop.color);
            for (int32_t k = 0; k < count; ++k) stop.color.values[k] = value;
        }
        // Runs after the averaging, so the jitter acts on the evened colour instead of feeding
        // into the average, and runs even when there are no channels to average.
        jitterColor(stop.color, call);
    });
}
