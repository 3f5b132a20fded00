/*
 * Moves gradient 2's settings along with gradient 1's, as the link entry asks. The call before the
 * first fill repeat sets the starting values, and the call after a repeat prepares the next one.
 * Links 1 to 4 take the same step in both calls, while 5 and 6 have rules of their own. Gradient
 * 1's record is only read; any drift is held in gradient 2's record between calls.
 */
#include "texture/gradient_links.h"

namespace {

// " Link 2 to 1" and " Link 2 to 1 Perp": gradient 2 becomes a copy of gradient 1.
void copyLine(const TextureParams& p, const LineSettings& one, LineSettings& two,
              bool perpendicular) {
    two.minStop = one.minStop;
    two.jitter = one.jitter;
    two.skip = one.skip;
    two.create = one.create;
    // A quarter turn away: an angle of 30 in gradient 1 gives 120 here.
    two.angle = perpendicular ? one.angle + 90.0f : one.angle;
    two.length = one.length;
    two.hiliteAngle = one.hiliteAngle;
    // The perpendicular link leaves gradient 2 at its own origin.
    if (!perpendicular) {
        two.originX = one.originX;
        two.originY = one.originY;
    }
    two.hiliteAmount = one.hiliteAmount;
    two.createChance = one.createChance;
    two.zoom = one.zoom;
    two.fadeCenter = one.fadeCenter;
    two.stopCount = one.stopCount;
    two.everyNthEnd = p.overlay1ParamA;
    two.everyNthStart = p.overlay1ParamB;
    two.overlayChoice = p.overlay1;
}

// " Link 2 to 1 Increment": the sums accumulate from repeat to repeat.
void addLine(const TextureParams& p, const LineSettings& one, LineSettings& two) {
    two.jitter += one.jitter;
    // With 10 in gradient 2 and 15 in gradient 1, the first repeat sees 25 and the second 40.
    two.angle += one.angle;
    two.originX += one.originX;
    two.originY += one.originY;
    two.hiliteAngle += one.hiliteAngle;
    two.hiliteAmount += one.hiliteAmount;
    // Taken over, not summed, so the length does not grow with the repeats.
    two.length = one.length;
    two.everyNthEnd += p.overlay1ParamA;
    two.everyNthStart += p.overlay1ParamB;
    two.overlayChoice = p.overlay1;
}

// " Link 2 to 1 50%"
void halveLine(const LineSettings& one, LineSettings& two) {
    // Each value comes from gradient 1 alone, so a second call gives the same halves again instead
    // of quarters.
    two.jitter = one.jitter * 0.5f;
    two.angle = one.angle * 0.5f;
    two.length = one.length * 0.5f;
    two.hiliteAngle = one.hiliteAngle * 0.5f;
    two.hiliteAmount = one.hiliteAmount * 0.5f;
    two.createChance = one.createChance * 0.5f;
    two.zoom = one.zoom * 0.5f;
    two.fadeCenter = one.fadeCenter * 0.5f;
    // Whole-number division: 10 positions become 5.
    two.stopCount = one.stopCount / 2;
}

void applyLink(const TextureParams& p, const LineSettings& one, LineSettings& two) {
    switch (p.link) {
        case 1:
            copyLine(p, one, two, false);
            break;
        case 2:
            copyLine(p, one, two, true);
            break;
        case 3:
            addLine(p, one, two);
            break;
        case 4:
            halveLine(one, two);
            break;
        default:
            break;
    }
}

}  // namespace

void linkBeforeFirstRepeat(const TextureParams& p, const LineSettings& one, LineSettings& two) {
    if (p.link == 6) {  // " Angle 2 factor 1"
        two.angle = one.angle * 2.0f;
        two.hiliteAngle = one.hiliteAngle * 2.0f;
        return;
    }
    applyLink(p, one, two);  // " Increased 2 (no 1)" waits for the first repeat
}

void linkAfterRepeat(const TextureParams& p, int32_t repeat, const LineSettings& one,
                     LineSettings& two) {
    const float factor = static_cast<float>(repeat + 1);
    switch (p.link) {
        case 5:
            // The products accumulate: the repeats see the factors 1, 1, 2, 6, 24, ...
            two.jitter *= factor;
            two.angle *= factor;
            two.length *= factor;
            two.hiliteAngle *= factor;
            two.hiliteAmount = one.hiliteAmount * factor;
            break;
        case 6:
            // Worked out from gradient 1 each time, so nothing accumulates: with its angle at 30,
            // the repeats see 60 (set before the first), then 30, 60, 90.
            two.angle = one.angle * factor;
            two.hiliteAngle = one.hiliteAngle * factor;
            break;
        default:
            applyLink(p, one, two);
            break;
    }
}
