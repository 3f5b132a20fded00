/*
 * Builds the gradients that draw the lines, either from computed stop positions or as a jittered
 * copy of a source gradient. prepareSpacing has to run before buildLineGradient, which takes the
 * first interval from line.step, and the working stops supply the start and end colours. Both
 * builders set the two end stops first and then insert the inner ones between them. A host error
 * is returned at once, with the gradient made so far left in the caller's reference. The random
 * draws happen in stop order, so moving one changes the results after it.
 */
#include "texture/line_gradient.h"

#include <cmath>
#include <utility>

#include "shell/random_draw.h"
#include "shell/suites.h"

bool prepareSpacing(LineSettings& line) {
    // A reversed range would make the interval negative and run the stops backwards.
    if (line.minStop > line.maxStop) std::swap(line.minStop, line.maxStop);
    const int32_t positions = line.stopCount;
    // One position or none leaves no interval to divide the range into, whatever the zoom.
    if (positions < 2) return false;
    // Adds up the intervals in units of the first. Four positions with zoom 2 give 1 + 2 + 4 = 7,
    // so a range of 0 to 70 gets a step of 10 and stops at 0, 10, 30 and 70.
    float sum = 0.0f;
    if (line.zoom == 1.0f) {
        sum = static_cast<float>(positions - 1);
    } else {
        float term = 1.0f;
        for (int32_t j = 0; j < positions - 1; ++j) {
            sum += term;
            term *= line.zoom;
        }
        // A negative zoom can cancel out: -1 with three positions sums 1 - 1 = 0, which must not
        // become the divisor.
        if (sum == 0.0f) return false;
    }
    line.step = (line.maxStop - line.minStop) / sum;
    // A damaged block's NaN or infinite range or zoom would spread into every stop position.
    return std::isfinite(line.step);
}

NqlResult readWorkingStops(GradientRef source, WorkingStops& stops, int16_t& count) {
    if (NqlResult code = sGradient->countStops(source, &count)) return code;
    if (NqlResult code = sGradient->getStop(source, 0, &stops.firstStop1)) return code;
    const int16_t last = static_cast<int16_t>(count - 1);
    if (NqlResult code = sGradient->getStop(source, last, &stops.lastStop1)) return code;
    // Both line gradients start from the same colours but hold separate copies, so one pair can
    // change without the other.
    stops.firstStop2 = stops.firstStop1;
    stops.lastStop2 = stops.lastStop1;
    return kNoError;
}

namespace {

// One of the two end stops: jittered and faded only when the draw lets it through.
NqlResult writeEndStop(GradientRef gradient, int16_t index, const GradientStop& colourStop,
                       float ramp, const LineSettings& line) {
    // Works on a copy, so the caller's colour stays unchanged for the stops made after this one.
    GradientStop stop = colourStop;
    stop.midPoint = line.midpoint;
    stop.rampPoint = ramp;
    // The draw is made whatever its outcome; a stop that fails it is still written, in its plain
    // colour.
    if (drawRandom() <= line.createChance) {
        jitterColour(stop.color, line.jitter);
        fadeColour(stop.color, line.fadeCenter, ramp);
    }
    return sGradient->setStop(gradient, index, &stop);
}

// One stop of a line pair, inserted before the end stop.
NqlResult insertLineStop(GradientRef gradient, int16_t index, const GradientStop& colourStop,
                         float ramp, const LineSettings& line, const OverlayColour& overlay,
                         int32_t period, int32_t counter) {
    GradientStop stop = colourStop;
    stop.midPoint = line.midpoint;
    stop.rampPoint = ramp;
    // The order matters: the overlay works on the jittered colour, and the fade comes last, on
    // what both have left.
    jitterColour(stop.color, line.jitter);
    overlayColourStop(stop.color, overlay, period, line.overlayChoice, counter);
    fadeColour(stop.color, line.fadeCenter, ramp);
    return sGradient->insertStop(gradient, index, &stop);
}

}  // namespace

NqlResult buildLineGradient(const LineSettings& line, const GradientStop& startStop,
                            const GradientStop& endStop, const OverlayColour& overlay,
                            PassCounting counting, GradientRef* gradient) {
    if (NqlResult code = sGradient->newGradient(gradient)) return code;
    const GradientRef g = *gradient;
    if (NqlResult code = writeEndStop(g, 0, startStop, line.minStop, line)) return code;
    if (NqlResult code = writeEndStop(g, 1, endStop, line.maxStop, line)) return code;

    // p is the position of the next stop and k the factor for the interval after it. With step 10
    // and zoom 2 from 0, p starts at 10 and the next interval is 10 * 2 = 20.
    float p = line.minStop + line.step;
    float k = line.zoom;
    int16_t x = 1;
    int32_t n = 0;
    int32_t skipLeft = 0;
    int32_t runLeft = line.create;
    // Each pass covers two stop positions, made as a pair or left out.
    for (int32_t i = 1; i < line.stopCount - 1; i += 2) {
        if (skipLeft > 0) {
            skipLeft -= 1;
            runLeft = line.create;
            // A pass left out still moves on by two intervals, so later stops keep their places.
            // With step 10, k 2 and zoom 2 that is 20 + 40, and k becomes 8.
            p += line.step * k + line.step * k * line.zoom;
            k *= line.zoom * line.zoom;
            if (counting == PassCounting::everyPass) n += 1;
            continue;
        }
        // A pass that fails the draw leaves a gap like a skipped one, but it still uses up a place
        // in the run and moves the counter.
        if (drawRandom() > line.createChance) {
            p += line.step * k + line.step * k * line.zoom;
            k *= line.zoom * line.zoom;
        } else {
            // The end colour comes first because the stop before this pair has the start colour;
            // that keeps the two alternating.
            if (NqlResult code =
                    insertLineStop(g, x, endStop, p, line, overlay, line.everyNthEnd, n)) {
                return code;
            }
            x += 1;
            p += line.step * k;
            k *= line.zoom;
            if (NqlResult code =
                    insertLineStop(g, x, startStop, p, line, overlay, line.everyNthStart, n)) {
                return code;
            }
            x += 1;
            p += line.step * k;
            k *= line.zoom;
        }
        runLeft -= 1;
        // With create 2 and skip 1, two passes are made and one is left out. A create of 0 goes
        // straight to -1 and misses this test, so nothing is skipped.
        if (runLeft == 0) skipLeft = line.skip;
        n += 1;
    }
    return kNoError;
}

NqlResult buildFromSource(const LineSettings& line, GradientRef source, WorkingStops& stops,
                          GradientRef* gradient) {
    int16_t count = 0;
    if (NqlResult code = readWorkingStops(source, stops, count)) return code;
    if (NqlResult code = sGradient->newGradient(gradient)) return code;
    const GradientRef g = *gradient;

    GradientStop stop = stops.firstStop1;
    stop.midPoint = line.midpoint;
    if (NqlResult code = sGradient->setStop(g, 0, &stop)) return code;
    stop = stops.lastStop1;
    stop.midPoint = line.midpoint;
    if (NqlResult code = sGradient->setStop(g, 1, &stop)) return code;

    // Source and copy share the index i, since each insertion lands just before the last stop. A
    // source with two stops has no inner ones and skips the loop.
    for (int16_t i = 1; i < count - 1; ++i) {
        if (NqlResult code = sGradient->getStop(source, i, &stop)) return code;
        stop.midPoint = line.midpoint;
        jitterColour(stop.color, line.jitter);
        if (NqlResult code = sGradient->insertStop(g, i, &stop)) return code;
    }
    return kNoError;
}

NqlResult setLineGradientType(GradientRef gradient, int32_t gradientType) {
    switch (gradientType) {
        case 1:
            return sGradient->setGradientType(gradient, kLinearGradient);
        case 2:
            return sGradient->setGradientType(gradient, kRadialGradient);
        case 3:
            // Only this entry uses up a draw, so choosing it shifts the random values that follow.
            return sGradient->setGradientType(
                gradient, drawRandom() > 0.5f ? kLinearGradient : kRadialGradient);
        default:
            return kNoError;  // " As Is": the host's own type stays
    }
}
