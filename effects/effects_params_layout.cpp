// The persisted layout of EffectsParams: blocks stored by earlier uses of the filter must read
// back field for field, so every offset is pinned here.
#include <cstddef>
#include <type_traits>

#include "effects/effects_params.h"

// Standard layout is what makes the offsetof checks below well defined, and trivial copyability is
// what lets the block be copied as raw bytes. A virtual function or a std::string member would
// stop the build here.
static_assert(std::is_standard_layout_v<EffectsParams> &&
              std::is_trivially_copyable_v<EffectsParams>);
// 98 words of 4 bytes make 392. The total also catches a field appended at the end, which moves no
// earlier offset and would pass all the checks below.
static_assert(sizeof(EffectsParams) == 392 && sizeof(EffectsParams) == kEffectsParamsWords * 4);

// Works at compile time and adds nothing to the program; #field turns the field's name into the
// error message, so a failed build says which field moved.
#define NQL_EFFECTS_OFFSET(field, offset) \
    static_assert(offsetof(EffectsParams, field) == (offset), #field)

// Each offset is the sum of the sizes before it, so an inserted or removed field shifts all later
// ones, and the first failing line points to the place of the change.
NQL_EFFECTS_OFFSET(fade, 0);
NQL_EFFECTS_OFFSET(minimumStop, 4);
NQL_EFFECTS_OFFSET(maximumStop, 8);
// Four floats take bytes 12 to 27, which puts lineZoom at 28.
NQL_EFFECTS_OFFSET(invertValue, 12);
NQL_EFFECTS_OFFSET(lineZoom, 28);
NQL_EFFECTS_OFFSET(lightPercent, 32);
NQL_EFFECTS_OFFSET(colorsValue, 36);
NQL_EFFECTS_OFFSET(rampGap, 52);
NQL_EFFECTS_OFFSET(colorSpread, 56);
NQL_EFFECTS_OFFSET(replaceValue, 60);
NQL_EFFECTS_OFFSET(addToValue, 76);
NQL_EFFECTS_OFFSET(shiftStops, 80);
// The 21 floats before this field fill 84 bytes. Floats and integers here are both 4 bytes wide,
// so changing a field from one to the other passes these checks although stored blocks would then
// be misread.
NQL_EFFECTS_OFFSET(useSwatch, 84);
NQL_EFFECTS_OFFSET(addOriginalAngle, 88);
NQL_EFFECTS_OFFSET(addOriginalLength, 92);
NQL_EFFECTS_OFFSET(randomMatrix, 96);
NQL_EFFECTS_OFFSET(invertChannel, 100);
NQL_EFFECTS_OFFSET(addMidpoint, 116);
NQL_EFFECTS_OFFSET(colorsWrap, 120);
NQL_EFFECTS_OFFSET(colorsRandom, 124);
NQL_EFFECTS_OFFSET(limitColor, 128);
NQL_EFFECTS_OFFSET(replaceChannel, 132);
NQL_EFFECTS_OFFSET(replaceWrap, 148);
NQL_EFFECTS_OFFSET(accumulateAngle, 152);
NQL_EFFECTS_OFFSET(accumulateLength, 156);
NQL_EFFECTS_OFFSET(accumulateOriginH, 160);
NQL_EFFECTS_OFFSET(accumulateOriginV, 164);
NQL_EFFECTS_OFFSET(addOriginalHiliteAngle, 168);
NQL_EFFECTS_OFFSET(addOriginalHiliteLength, 172);
NQL_EFFECTS_OFFSET(accumulateHiliteAngle, 176);
NQL_EFFECTS_OFFSET(accumulateHiliteLength, 180);
NQL_EFFECTS_OFFSET(activePage, 184);
NQL_EFFECTS_OFFSET(lineCount, 188);
NQL_EFFECTS_OFFSET(averagePreset, 192);
NQL_EFFECTS_OFFSET(stopsToAdd, 196);
NQL_EFFECTS_OFFSET(maxStops, 200);
NQL_EFFECTS_OFFSET(randomOpacity, 204);
NQL_EFFECTS_OFFSET(randomBlend, 208);
NQL_EFFECTS_OFFSET(randomAngle, 212);
NQL_EFFECTS_OFFSET(randomLength, 216);
NQL_EFFECTS_OFFSET(randomHorizontal, 220);
NQL_EFFECTS_OFFSET(randomVertical, 224);
NQL_EFFECTS_OFFSET(randomHiliteAngle, 228);
NQL_EFFECTS_OFFSET(randomHiliteLength, 232);
NQL_EFFECTS_OFFSET(interpolate, 236);
NQL_EFFECTS_OFFSET(viewZoom, 240);
NQL_EFFECTS_OFFSET(randomApply, 244);
NQL_EFFECTS_OFFSET(midpointBlur, 248);
NQL_EFFECTS_OFFSET(jitter, 252);
NQL_EFFECTS_OFFSET(angle, 256);
NQL_EFFECTS_OFFSET(length, 260);
NQL_EFFECTS_OFFSET(originH, 264);
NQL_EFFECTS_OFFSET(originV, 268);
NQL_EFFECTS_OFFSET(hiliteAngle, 272);
NQL_EFFECTS_OFFSET(hiliteLength, 276);
// Six floats: 280 + 6 * 4 = 304, the offset of applyAngle.
NQL_EFFECTS_OFFSET(matrix, 280);
NQL_EFFECTS_OFFSET(applyAngle, 304);
NQL_EFFECTS_OFFSET(applyLength, 308);
NQL_EFFECTS_OFFSET(applyMidpointBlur, 312);
NQL_EFFECTS_OFFSET(applyMatrix, 316);
NQL_EFFECTS_OFFSET(applyHilite, 320);
NQL_EFFECTS_OFFSET(shownEffect, 324);
NQL_EFFECTS_OFFSET(skipCount, 328);
NQL_EFFECTS_OFFSET(createCount, 332);
NQL_EFFECTS_OFFSET(presetIndex, 336);
NQL_EFFECTS_OFFSET(typeLeave, 340);
NQL_EFFECTS_OFFSET(typeRadial, 344);
NQL_EFFECTS_OFFSET(typeLinear, 348);
NQL_EFFECTS_OFFSET(typeRandom, 352);
NQL_EFFECTS_OFFSET(preview, 356);
NQL_EFFECTS_OFFSET(finalRun, 360);
NQL_EFFECTS_OFFSET(previewBuilt, 364);
NQL_EFFECTS_OFFSET(dialogBoundsValid, 368);
NQL_EFFECTS_OFFSET(effect, 372);
NQL_EFFECTS_OFFSET(dialogLeft, 376);
NQL_EFFECTS_OFFSET(dialogTop, 380);
NQL_EFFECTS_OFFSET(dialogRight, 384);
// The last word ends at 388 + 4 = 392, which agrees with the size asserted above.
NQL_EFFECTS_OFFSET(dialogBottom, 388);

#undef NQL_EFFECTS_OFFSET
