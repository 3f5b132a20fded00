// The Zap stops effect: within one gradient every stop adds the channels the previous Zap stop
// ended with, so the colours pile up along the driver's order of stops.
#include "effects/stop_color.h"
#include "effects/stop_effects.h"

namespace {
// One register per channel (C/R/gray first); lives as long as the plug-in is loaded.
float zapCarry[4] = {0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

NqlResult zapStop(const StopCall& call, int32_t reset) {
    if (reset == 1) {
        for (float& carry : zapCarry) carry = 0.0f;
    }
    return rewriteStop(call, [&](GradientStop& stop) {
        applyMidpointStep(stop, call);
        const int32_t count = channelCount(stop.color);
        for (int32_t k = 0; k < count; ++k) {
            // The jitter draws are made even when the amount is 0.
            const float sign = drawSign();
            const float amount = drawRandom();
            const bool black = stop.color.kind == kFourColor && k == 3;
            const float jitter = black ? amount * call.jitterAmount * sign * kOneThird
                                       : amount * call.jitterAmount * sign;
            stop.color.values[k] = limitToUnit(stop.color.values[k] + zapCarry[k] + jitter);
        }
        // A channel that reached full strength starts the chain again from nothing.
        for (int32_t k = 0; k < count; ++k) {
            zapCarry[k] = stop.color.values[k] == 1.0f ? 0.0f : stop.color.values[k];
        }
    });
}
