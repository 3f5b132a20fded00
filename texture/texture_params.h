// The texture filter's parameter block: every setting of its dialog plus the few fields the
// dialog and the generator use to talk to each other. The host keeps it between uses of the
// filter, so its layout is fixed: 77 words of 32 bits, 308 bytes, copied as a whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/api/references.h"

// Popup entries hold the entry's position counted from 0; flags hold 0 or 1.
struct TextureParams {
    int32_t activePage;  // dialog page shown, 1..6
    int32_t lines1;
    int32_t skip1;
    int32_t create1;
    float width;
    float height;
    float offsetX;
    float offsetY;
    float randomCreate1;
    float randomCreate2;
    float minStop1;
    float maxStop1;
    float zoom1;
    float zoom2;
    float hiliteAngle1;
    float hiliteAngle2;
    float hiliteAmount2;
    float hiliteAmount1;
    float angle1;
    float length1;
    float originX1;
    float originY1;
    float midpoint1;
    float stopJitter1;
    int32_t addToSymbols;
    int32_t noPermanentStyle;
    int32_t useOriginal1;
    int32_t useOriginal2;
    int32_t randomAngle1;
    int32_t randomLength1;
    int32_t randomOpacity1;
    int32_t randomLines1;
    int32_t randomHilite1;
    int32_t preset;  // written only when a preset is chosen
    int32_t lines2;
    int32_t fillRepeats;
    int32_t skip2;
    float stopJitter2;
    int32_t create2;
    float fadeCenter1;  // negative: no fade
    float fadeCenter2;
    float minStop2;
    float viewZoom;  // percent
    float maxStop2;
    float angle2;
    float length2;
    float originX2;
    float originY2;
    float midpoint2;
    int32_t randomAngle2;
    int32_t randomLength2;
    int32_t randomHilite2;
    int32_t randomOpacity2;
    int32_t randomLines2;
    int32_t fillOverlay;  // 17: no overlay fill
    int32_t blendMode;
    int32_t stopsMode;
    int32_t shape;
    int32_t combine;
    int32_t link;
    int32_t gradientType1;
    int32_t gradientType2;
    GradientRef lastGradient;  // the source of the last run, the fallback of the next
    int32_t overlay1;
    int32_t overlay2;
    int32_t overlay1ParamA;
    int32_t overlay1ParamB;
    int32_t overlay2ParamA;
    int32_t overlay2ParamB;
    int32_t preview;
    int32_t finalRun;      // 1 for "AI Go", 0 for the dialog's preview
    int32_t previewBuilt;  // 1 while the dialog's last preview is in the document
    int32_t dialogLeft;
    int32_t dialogTop;
    int32_t dialogRight;
    int32_t dialogBottom;
    int32_t dialogBoundsValid;
};

// The host stores the block by size; any change of layout breaks the blocks it keeps.
static_assert(sizeof(TextureParams) == 308);
static_assert(alignof(TextureParams) == 4);
static_assert(offsetof(TextureParams, lines1) == 4);
static_assert(offsetof(TextureParams, width) == 16);
static_assert(offsetof(TextureParams, stopJitter1) == 92);
static_assert(offsetof(TextureParams, addToSymbols) == 96);
static_assert(offsetof(TextureParams, preset) == 132);
static_assert(offsetof(TextureParams, lines2) == 136);
static_assert(offsetof(TextureParams, fadeCenter1) == 156);
static_assert(offsetof(TextureParams, midpoint2) == 192);
static_assert(offsetof(TextureParams, fillOverlay) == 216);
static_assert(offsetof(TextureParams, lastGradient) == 248);
static_assert(offsetof(TextureParams, overlay1) == 252);
static_assert(offsetof(TextureParams, preview) == 276);
static_assert(offsetof(TextureParams, finalRun) == 280);
static_assert(offsetof(TextureParams, previewBuilt) == 284);
static_assert(offsetof(TextureParams, dialogLeft) == 288);
static_assert(offsetof(TextureParams, dialogBoundsValid) == 304);

// The values a new block gets on first use. Fields without a default (`preset`, `finalRun`, the
// dialog rectangle) are left as they are.
void applyFirstUseDefaults(TextureParams& params);
// The defaults again, except for the page, preset, view zoom, last gradient, run flag and the
// saved dialog place, which stay as they are.
void applyResetValues(TextureParams& params);
