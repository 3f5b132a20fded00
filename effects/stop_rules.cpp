// Which stops of a gradient pass through the effect's stop operation: the end stops always, the
// middle ones in "create" runs separated by "skip" runs, each subject to the apply chance.
#include "effects/effects_engine.h"
#include "effects/stop_color.h"
#include "effects/stop_effects.h"

namespace {

// The effect's own operation on one stop. `reset` starts the Zap chain afresh.
NqlResult applyEffect(const EffectsParams& p, const RunValues& v, GradientRef current,
                      GradientRef fresh, int16_t i, int16_t j, int32_t insert, int32_t reset) {
    const StopCall call{current,       fresh, i, j, insert, p.midpointBlur, p.applyMidpointBlur,
                        v.jitterAmount};
    switch (v.effect) {
        case kEffectColors:
            return colorsStop(call, p.colorsValue, p.colorsRandom, p.colorsWrap);
        case kEffectInvert:
            return invertStop(call, p.invertValue, p.invertChannel);
        case kEffectLightness:
            return lightnessStop(call, p.lightPercent);
        case kEffectMidpoints:
            return midpointStop(call, p.addMidpoint);
        case kEffectReplaceChannels:
            return replaceStop(call, p.replaceValue, p.replaceChannel, v.addAmount, p.replaceWrap);
        case kEffectRemoveStops:
            return removeStop(call);
        case kEffectShiftStops:
            return shiftStop(call, p.shiftStops);
        case kEffectZapStops:
            return zapStop(call, reset);
        default:
            return averageStop(call, v.averagePreset);
    }
}

// A middle stop the pattern or the chance leaves alone: copied, except that Shift stops still
// shifts it and Remove stops still drops it. A copy carries no midpoint or jitter step.
NqlResult passOver(const EffectsParams& p, const RunValues& v, GradientRef current,
                   GradientRef fresh, int16_t i) {
    const StopCall copy{current, fresh, i, i, 1, 0.0f, 0, 0.0f};
    switch (v.effect) {
        case kEffectRemoveStops:
            return kNoError;
        case kEffectShiftStops:
            return applyEffect(p, v, current, fresh, i, i, 1, 0);
        case kEffectZapStops:
            copyStop(copy);  // a skipped Zap stop's copy is not examined
            return kNoError;
        default:
            return copyStop(copy);
    }
}

NqlResult processMiddleStop(const EffectsParams& p, const RunValues& v, GradientRef current,
                            GradientRef fresh, int16_t i) {
    if (v.effect == kEffectRemoveStops) return kNoError;
    return applyEffect(p, v, current, fresh, i, i, 1, 0);
}

}  // namespace

NqlResult applyStopRules(const EffectsParams& params, const RunValues& values, GradientRef current,
                         GradientRef fresh, int16_t stopCount) {
    NqlResult result = applyEffect(params, values, current, fresh, 0, 0, 0, 1);
    if (result != kNoError) return result;
    // The new gradient's second stop takes the old last stop, so the middle ones go between.
    const int16_t lastIndex = stopCount < 3 ? 1 : static_cast<int16_t>(stopCount - 1);
    result = applyEffect(params, values, current, fresh, lastIndex, 1, 0, 0);
    if (result != kNoError || stopCount < 3) return result;

    int32_t createLeft = params.createCount;
    int32_t skipLeft = 0;
    for (int16_t i = 1; i <= stopCount - 2; ++i) {
        if (skipLeft > 0) {
            result = passOver(params, values, current, fresh, i);
            createLeft = params.createCount;
            --skipLeft;
        } else {
            if (drawRandom() <= values.applyChance) {
                result = processMiddleStop(params, values, current, fresh, i);
            } else {
                result = passOver(params, values, current, fresh, i);
            }
            if (--createLeft == 0) skipLeft = params.skipCount;
        }
        if (result != kNoError) return result;
    }
    return kNoError;
}
