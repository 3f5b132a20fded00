/*
 * Turns the parameter block's fields into one working record for each of the two line gradients.
 * Both stop counts are settled first, since they may need random draws, and then one shared
 * routine scales and stores the remaining fields. The spacing is left at zero here, so
 * prepareSpacing must run on a record before lines are built from it.
 */
#include "texture/line_settings.h"

#include <algorithm>

#include "shell/random_draw.h"

namespace {

// The dialog offers at most 200 lines; a damaged block's larger count would overflow the stop
// count and the gradient's 16-bit stop index, so it is taken as 200. A negative count makes no
// lines, as 0 does (the spacing then finds too few positions and the run stops quietly).
constexpr int32_t kMaxLines = 200;

int32_t drawStopCount(int32_t lines, int32_t randomLines) {
    lines = std::clamp(lines, 0, kMaxLines);
    // Each line takes two stop positions, one for each edge colour.
    if (randomLines == 0) return 2 * lines;
    // The product is cut to a whole number before doubling, so the count stays even: 10 lines and
    // a draw of 0.37 give 3, hence 6. A draw of 0.05 gives 0 and is raised to 2, which leaves just
    // the end stops.
    return std::max(2, 2 * static_cast<int32_t>(drawRandom() * static_cast<float>(lines)));
}

// Filled by position from the lists in deriveLineSettings, so a field added or moved here must
// move in both lists too; two swapped fields of the same type would still compile.
struct LineFields {
    int32_t skip, create;
    float randomCreate, minStop, maxStop, zoom, midpoint, stopJitter, fadeCenter;
    int32_t overlayParamA, overlayParamB, overlay, useOriginal, gradientType;
    float angle, length, originX, originY, hiliteAngle, hiliteAmount;
    int32_t randomAngle, randomLength, randomHilite, randomOpacity;
};

void fill(LineSettings& line, int32_t stopCount, const LineFields& f) {
    line.stopCount = stopCount;
    line.skip = f.skip;
    line.create = f.create;
    // Percent to ratio: 75 becomes 0.75. The stop range, midpoint and fade centre stay in percent,
    // and the angles are not scaled.
    line.createChance = f.randomCreate * 0.01f;
    line.minStop = f.minStop;
    line.maxStop = f.maxStop;
    line.zoom = f.zoom * 0.01f;
    line.step = 0.0f;
    line.midpoint = f.midpoint;
    line.jitter = f.stopJitter * 0.01f;
    line.fadeCenter = f.fadeCenter;
    line.everyNthEnd = f.overlayParamA;
    line.everyNthStart = f.overlayParamB;
    line.overlayChoice = f.overlay;
    line.copySource = f.useOriginal;
    line.gradientType = f.gradientType;
    line.angle = f.angle;
    line.length = f.length * 0.01f;
    line.originX = f.originX * 0.01f;
    line.originY = f.originY * 0.01f;
    line.hiliteAngle = f.hiliteAngle;
    line.hiliteAmount = f.hiliteAmount * 0.01f;
    line.randomAngle = f.randomAngle;
    line.randomLength = f.randomLength;
    line.randomHilite = f.randomHilite;
    line.randomOpacity = f.randomOpacity;
}

}  // namespace

void deriveLineSettings(const TextureParams& p, LineSettings& line1, LineSettings& line2) {
    // Separate statements fix the order of the draws; gradient 2's count would change if it were
    // drawn first.
    const int32_t stopCount1 = drawStopCount(p.lines1, p.randomLines1);
    const int32_t stopCount2 = drawStopCount(p.lines2, p.randomLines2);
    fill(line1, stopCount1,
         {p.skip1,          p.create1,       p.randomCreate1, p.minStop1,      p.maxStop1,
          p.zoom1,          p.midpoint1,     p.stopJitter1,   p.fadeCenter1,   p.overlay1ParamA,
          p.overlay1ParamB, p.overlay1,      p.useOriginal1,  p.gradientType1, p.angle1,
          p.length1,        p.originX1,      p.originY1,      p.hiliteAngle1,  p.hiliteAmount1,
          p.randomAngle1,   p.randomLength1, p.randomHilite1, p.randomOpacity1});
    fill(line2, stopCount2,
         {p.skip2,          p.create2,       p.randomCreate2, p.minStop2,      p.maxStop2,
          p.zoom2,          p.midpoint2,     p.stopJitter2,   p.fadeCenter2,   p.overlay2ParamA,
          p.overlay2ParamB, p.overlay2,      p.useOriginal2,  p.gradientType2, p.angle2,
          p.length2,        p.originX2,      p.originY2,      p.hiliteAngle2,  p.hiliteAmount2,
          p.randomAngle2,   p.randomLength2, p.randomHilite2, p.randomOpacity2});
}
