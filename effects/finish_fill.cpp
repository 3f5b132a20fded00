// Placement and style finishing: the new gradient goes into the path's fill with its angle,
// length, origin, highlight and matrix, and the style is written, blended and kept as a swatch.
#include "effects/effects_engine.h"
#include "effects/stop_color.h"
#include "shell/suites.h"

namespace {

// The path's number in the run when the option accumulates, else 1: fans the paths out.
float accumulation(int32_t accumulate, const RunValues& values) {
    return accumulate == 1 ? static_cast<float>(values.pathCounter) : 1.0f;
}

// The entered value, or a random part of it.
float randomPart(int32_t randomize, float value) {
    return randomize == 1 ? drawRandom() * value : value;
}

// A shift of up to the value either way when randomised (a sign draw, then a draw).
float randomShift(int32_t randomize, float value) {
    if (randomize != 1) return value;
    const float sign = drawSign();
    const float amount = drawRandom();
    return amount * value * sign;
}

void placeGradient(GradientFill& fill, const EffectsParams& p, const RunValues& v) {
    if (p.applyAngle == 1) {
        const float base = p.addOriginalAngle == 1 ? fill.angle : 0.0f;
        fill.angle = randomPart(p.randomAngle, p.angle) * accumulation(p.accumulateAngle, v) + base;
    }
    if (p.applyLength == 1) {
        const float base = p.addOriginalLength == 1 ? fill.length : 0.0f;
        fill.length =
            randomPart(p.randomLength, p.length) * accumulation(p.accumulateLength, v) + base;
    }
    fill.originH +=
        randomShift(p.randomHorizontal, p.originH) * accumulation(p.accumulateOriginH, v);
    fill.originV += randomShift(p.randomVertical, p.originV) * accumulation(p.accumulateOriginV, v);
    if (p.applyHilite == 1) {
        const float angleBase = p.addOriginalHiliteAngle == 1 ? fill.hiliteAngle : 0.0f;
        fill.hiliteAngle = randomPart(p.randomHiliteAngle, p.hiliteAngle) *
                               accumulation(p.accumulateHiliteAngle, v) +
                           angleBase;
        const float lengthBase = p.addOriginalHiliteLength == 1 ? fill.hiliteLength : 0.0f;
        const float length = lengthBase + randomPart(p.randomHiliteLength, p.hiliteLength) *
                                              accumulation(p.accumulateHiliteLength, v) * 0.01f;
        fill.hiliteLength = length > 1.0f ? 1.0f : length;  // no lower limit
    }
    if (p.applyMatrix == 1) {
        // Written as entered, without scaling.
        for (int k = 0; k < 6; ++k) fill.matrix[k] = randomPart(p.randomMatrix, p.matrix[k]);
    }
}

}  // namespace

void finishFill(ArtRef art, PathStyle& working, const PathStyle& untouched, GradientRef fresh,
                const EffectsParams& params, RunValues& values) {
    GradientFill& fill = working.fill.color.gradient;
    fill.gradient = fresh;
    placeGradient(fill, params, values);
    sPathStyle->setPathStyle(art, &working);

    // The steps below start from the style read back; one that cannot be read is not written
    // over, so a failed read never paints an unread record onto the path.
    if (values.blendFactor >= 0.0f) {
        PathStyle written{};
        if (sPathStyle->getPathStyle(art, &written) == kNoError) {
            sPathStyle->interpolatePathStyles(&untouched, &written, &written, values.blendFactor);
            sPathStyle->setPathStyle(art, &written);
        }
    }
    if (params.useSwatch == 1) {
        PathStyle written{};
        if (sPathStyle->getPathStyle(art, &written) == kNoError) {
            SwatchRef swatch{};
            sSwatchList->insertSwatch(-1, &swatch);
            sSwatchList->setSwatchColor(swatch, &written.fill.color);
            // Later paths of the run may draw the new swatch.
            int32_t count = 0;
            if (sSwatchList->countSwatches(&count) == kNoError) values.swatchCount = count;
        }
    }
}
