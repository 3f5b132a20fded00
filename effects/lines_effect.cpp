// The Lines effect: each gradient rebuilt as bands of its last and first colours between two
// positions, evenly spaced or each gap a fixed fraction of the one before.
#include <algorithm>
#include <cmath>
#include <utility>

#include "effects/effects_engine.h"
#include "effects/stop_color.h"

namespace {

// Two stops per line must fit a gradient's 16-bit stop count.
constexpr int32_t kMaxLineCount = kMaxGradientStops / 2;

void bandRange(const EffectsParams& params, float* lo, float* hi) {
    *lo = params.minimumStop;
    *hi = params.maximumStop;
    if (*lo > *hi) std::swap(*lo, *hi);
}

// Fading darkens the colours towards `fade`: factor 0 there, 1 at 0 and at 100. Positions
// outside 0..100 (a damaged block, a fade of 100 with a stop beyond it) keep the factor
// within 0..1 instead of dividing by nothing.
float fadeFactor(float position, float fade) {
    float factor = 0.0f;
    if (position > fade) factor = (position - fade) / (100.0f - fade);
    if (position < fade) factor = (fade - position) / fade;
    return std::clamp(factor, 0.0f, 1.0f);
}

void fadeStop(GradientStop& stop, float fade) {
    if (fade < 0.0f) return;
    const float factor = fadeFactor(stop.rampPoint, fade);
    if (stop.color.kind == kCustomColor) {
        stop.color.custom.tint *= factor;
        return;
    }
    const int32_t count = channelCount(stop.color);
    for (int32_t k = 0; k < count; ++k) stop.color.values[k] *= factor;
}

void shapeEndStop(GradientStop& stop, float position, const EffectsParams& params,
                  const RunValues& values) {
    stop.rampPoint = position;
    jitterColor(stop.color, values.jitterAmount);
    fadeStop(stop, params.fade);
    // Lines leaves the midpoint unlimited; the host keeps it in its range.
    if (params.applyMidpointBlur == 1) stop.midPoint = params.midpointBlur;
}

void shapeBandStop(GradientStop& stop, float position, const EffectsParams& params,
                   const RunValues& values) {
    stop.rampPoint = position;
    if (params.applyMidpointBlur == 1) stop.midPoint = params.midpointBlur;
    jitterChannels(stop.color, values.jitterAmount);  // draws even without jitter
    fadeStop(stop, params.fade);
}

}  // namespace

bool computeBandStep(const EffectsParams& params, float bandZoom, float* bandStep) {
    if (params.lineCount < 1 || params.lineCount > kMaxLineCount) return false;
    float lo = 0.0f;
    float hi = 0.0f;
    bandRange(params, &lo, &hi);
    const int32_t gaps = 2 * params.lineCount - 1;
    if (bandZoom == 1.0f) {
        *bandStep = (hi - lo) / static_cast<float>(gaps);
        return true;
    }
    float sum = 0.0f;
    float term = 1.0f;
    for (int32_t k = 0; k < gaps; ++k) {
        sum += term;
        term *= bandZoom;
    }
    if (sum == 0.0f || !std::isfinite(sum)) return false;
    *bandStep = (hi - lo) / sum;
    return true;
}

void buildLines(const EffectsParams& params, const RunValues& values, GradientRef current,
                GradientRef fresh, int16_t stopCount) {
    const int16_t lastIndex = static_cast<int16_t>(stopCount - 1);
    float lo = 0.0f;
    float hi = 0.0f;
    bandRange(params, &lo, &hi);

    // The band templates; a read that fails leaves the record as it was.
    GradientStop first{};
    GradientStop last{};
    readStop(current, 0, &first);
    readStop(current, lastIndex, &last);

    GradientStop end{};
    readStop(current, 0, &end);
    shapeEndStop(end, lo, params, values);
    writeStop(fresh, 0, 0, end);
    readStop(current, lastIndex, &end);
    shapeEndStop(end, hi, params, values);
    writeStop(fresh, 1, 0, end);

    const float step = values.bandStep;
    const float zoom = values.bandZoom;
    float scale = zoom;
    float position = lo + step;
    int16_t insertAt = 1;
    int32_t createLeft = params.createCount;
    int32_t skipLeft = 0;
    for (int32_t line = 1; line < params.lineCount; ++line) {
        if (skipLeft > 0) {
            createLeft = params.createCount;
            --skipLeft;
            position += scale * step;
            position += scale * zoom * step;
            scale *= zoom * zoom;
            continue;
        }
        if (drawRandom() > values.applyChance) {
            position += scale * step;
            position += scale * zoom * step;
            scale *= zoom * zoom;
        } else {
            // The templates change in place, so jitter and fading carry from band to band.
            shapeBandStop(last, position, params, values);
            writeStop(fresh, insertAt++, 1, last);
            position += scale * step;
            scale *= zoom;
            shapeBandStop(first, position, params, values);
            writeStop(fresh, insertAt++, 1, first);
            position += scale * step;
            scale *= zoom;
        }
        if (--createLeft == 0) skipLeft = params.skipCount;
    }
}
