// The values a run works out once from the parameter block.
#include <cmath>

#include "effects/effects_engine.h"
#include "shell/suites.h"

namespace {

// An entry outside the list falls back to 0, not to the nearest valid one: with a count of 14,
// both -1 and 14 give 0.
int32_t entryWithin(int32_t entry, int32_t count) {
    return entry >= 0 && entry < count ? entry : 0;
}

// A block whose reals are not all numbers was damaged in storage; running on it would write
// NaN and infinite values into the document.
bool realsAreFinite(const EffectsParams& p) {
    // A real field added to EffectsParams has to be listed here or in the loops below, or a NaN in
    // it goes unnoticed.
    const float singles[] = {p.fade,         p.minimumStop, p.maximumStop, p.lineZoom,
                             p.lightPercent, p.rampGap,     p.colorSpread, p.addToValue,
                             p.shiftStops,   p.interpolate, p.randomApply, p.midpointBlur,
                             p.jitter,       p.angle,       p.length,      p.originH,
                             p.originV,      p.hiliteAngle, p.hiliteLength};
    for (float value : singles) {
        if (!std::isfinite(value)) return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (!std::isfinite(p.invertValue[k]) || !std::isfinite(p.colorsValue[k]) ||
            !std::isfinite(p.replaceValue[k])) {
            return false;
        }
    }
    for (float value : p.matrix) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

}  // namespace

// The fields are written before the block is checked, so a false result can leave NaN or infinite
// values in them.
bool computeRunValues(const EffectsParams& params, RunValues& values) {
    values.jitterAmount = params.jitter * 0.01f;
    values.bandZoom = params.lineZoom * 0.01f;
    // Thousandths, not hundredths: a spread of 250 lets a channel differ by 0.25 from the stop
    // before.
    values.spreadLimit = params.colorSpread * 0.001f;
    values.addAmount = params.addToValue * 0.01f;
    values.applyChance = params.randomApply * 0.01f;
    values.blendFactor = sRealMath->divide(params.interpolate, 100.0f);
    values.pathCounter = 1;
    values.bandStep = 0.0f;
    values.effect = entryWithin(params.effect, kEffectCount);
    values.averagePreset = entryWithin(params.averagePreset, kAveragePresetCount);
    values.stopsToAdd = entryWithin(params.stopsToAdd, kStopFamilyCount);
    if (!realsAreFinite(params)) return false;
    // Only Lines works out a band step, and only from finite reals; other effects keep the 0 set
    // above. For Lines the outcome of computeBandStep decides the result.
    if (values.effect == kEffectLines) {
        return computeBandStep(params, values.bandZoom, &values.bandStep);
    }
    return true;
}
