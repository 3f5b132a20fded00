// One path of an engine run: its fill made a gradient (from a gradient swatch if need be), a new
// gradient built from the old one by the chosen effect, placed and written, then the path's
// opacity and blend mode.
#include "effects/effects_engine.h"
#include "effects/stop_color.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kSwatchTries = 100;
constexpr int32_t kBlendModeDraws = 20;  // draws past the last mode give the normal mode

// A gradient swatch for a fill that holds none: up to 100 random picks, never the first two
// swatches. A swatch that does not exist counts as one that is not a gradient.
bool takeGradientSwatch(PathStyle& style, int32_t swatchCount) {
    for (int32_t attempt = 0; attempt < kSwatchTries; ++attempt) {
        int32_t index = static_cast<int32_t>(drawRandom() * static_cast<float>(swatchCount)) + 1;
        if (index > swatchCount) index = swatchCount;
        if (index < 0) index = 0;
        if (index == 0 || index == 1) index = 2;
        const SwatchRef swatch = sSwatchList->getNthSwatch(index);
        if (swatch.id == 0) continue;
        Color color{};
        if (sSwatchList->getSwatchColor(swatch, &color) != kNoError) continue;
        if (color.kind != kGradientColor) continue;
        style.fill.paint = 1;
        style.fill.color = color;
        return true;
    }
    return false;
}

int32_t chooseGradientType(const EffectsParams& params, int32_t currentType) {
    if (params.typeLeave == 1) return currentType;
    if (params.typeRadial == 1) return kRadialGradient;
    if (params.typeLinear == 1) return kLinearGradient;
    return drawRandom() > 0.5f ? kRadialGradient : kLinearGradient;
}

NqlResult fillNewGradient(const EffectsParams& params, const RunValues& values, GradientRef current,
                          GradientRef fresh, int16_t stopCount) {
    switch (values.effect) {
        case kEffectLines:
            buildLines(params, values, current, fresh, stopCount);
            return kNoError;
        case kEffectRandomized:
            return buildRandomized(params, values, current, fresh, stopCount);
        default:
            return applyStopRules(params, values, current, fresh, stopCount);
    }
}

NqlResult rewriteGradient(ArtRef art, PathStyle& working, const PathStyle& untouched,
                          const EffectsParams& params, RunValues& values) {
    const GradientRef current = working.fill.color.gradient.gradient;
    // Counted before anything is made: a gradient of fewer than two stops has no ends to
    // rebuild from, so the path keeps it and no new gradient is left behind unused.
    int16_t stopCount = 0;
    NqlResult result = sGradient->countStops(current, &stopCount);
    if (result != kNoError) return result;
    if (stopCount < 2) return kNoError;

    GradientRef fresh{};
    result = sGradient->newGradient(&fresh);
    if (result != kNoError) return result;
    int32_t type = kLinearGradient;
    result = sGradient->getGradientType(current, &type);
    if (result != kNoError) return result;
    result = sGradient->setGradientType(fresh, chooseGradientType(params, type));
    if (result != kNoError) return result;

    result = fillNewGradient(params, values, current, fresh, stopCount);
    if (result != kNoError) return result;
    finishFill(art, working, untouched, fresh, params, values);
    return kNoError;
}

void randomizeOpacityAndBlend(ArtRef art, const EffectsParams& params) {
    if (params.randomOpacity == 1) sBlendStyle->setOpacity(art, drawRandom());
    if (params.randomBlend == 1) {
        const int32_t mode = static_cast<int32_t>(drawRandom() * kBlendModeDraws);
        sBlendStyle->setBlendMode(art, mode < kBlendModeCount ? mode : 0);
    }
}

}  // namespace

NqlResult rewritePath(ArtRef art, const EffectsParams& params, RunValues& values) {
    // A working copy and one left as it was, for the blend. A style that cannot be read is not
    // rewritten: writing it back would paint an unread record onto the path.
    PathStyle working{};
    PathStyle untouched{};
    const bool readable = sPathStyle->getPathStyle(art, &working) == kNoError &&
                          sPathStyle->getPathStyle(art, &untouched) == kNoError;
    if (readable && (working.fill.color.kind == kGradientColor ||
                     takeGradientSwatch(working, values.swatchCount))) {
        const NqlResult result = rewriteGradient(art, working, untouched, params, values);
        if (result != kNoError) return result;
    }
    randomizeOpacityAndBlend(art, params);
    return kNoError;
}
