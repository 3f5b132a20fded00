// The effects filter's parameter block: every setting of its dialog plus the few fields the
// dialog and the engine use to talk to each other. The host keeps the block between uses of the
// filter; it is a flat record of 98 32-bit words, copied as a whole for snapshots.
#pragma once

#include <cstdint>

inline constexpr int32_t kEffectsParamsWords = 98;

// Values of `effect`: the entries of the effect popup.
inline constexpr int32_t kEffectAverage = 0;
inline constexpr int32_t kEffectColors = 1;
inline constexpr int32_t kEffectInvert = 2;
inline constexpr int32_t kEffectLightness = 3;
inline constexpr int32_t kEffectLines = 4;
inline constexpr int32_t kEffectMidpoints = 5;
inline constexpr int32_t kEffectRandomized = 6;
inline constexpr int32_t kEffectReplaceChannels = 7;
inline constexpr int32_t kEffectRemoveStops = 8;
inline constexpr int32_t kEffectShiftStops = 9;
inline constexpr int32_t kEffectZapStops = 10;
inline constexpr int32_t kEffectCount = 11;

// Entries in the averaging and stop-family popups.
inline constexpr int32_t kAveragePresetCount = 25;
inline constexpr int32_t kStopFamilyCount = 14;

// `shownEffect` before the pages were laid out for any effect.
inline constexpr int32_t kNoShownEffect = -99;

// Types: float (single precision), int, flag (0 or 1), entry (a popup entry's identifier, its
// position from 0). The four-element arrays hold one value per colour channel, in channel order.
struct EffectsParams {
    float fade;             // Lines: -1 means no fading
    float minimumStop;      // Lines
    float maximumStop;      // Lines
    float invertValue[4];   // Invert
    float lineZoom;         // Lines: percent of the previous gap
    float lightPercent;     // Lightness
    float colorsValue[4];   // Colors
    float rampGap;          // Randomized: smallest gap between new stops
    float colorSpread;      // Randomized: tenths of a percent a channel may differ from the last
    float replaceValue[4];  // Replace channels
    float addToValue;       // Replace channels
    float shiftStops;       // Shift stops
    int32_t useSwatch;
    int32_t addOriginalAngle;
    int32_t addOriginalLength;
    int32_t randomMatrix;
    int32_t invertChannel[4];
    int32_t addMidpoint;
    int32_t colorsWrap;
    int32_t colorsRandom;
    int32_t limitColor;
    int32_t replaceChannel[4];
    int32_t replaceWrap;
    int32_t accumulateAngle;
    int32_t accumulateLength;
    int32_t accumulateOriginH;
    int32_t accumulateOriginV;
    int32_t addOriginalHiliteAngle;
    int32_t addOriginalHiliteLength;
    int32_t accumulateHiliteAngle;
    int32_t accumulateHiliteLength;
    int32_t activePage;     // dialog page 1..5
    int32_t lineCount;      // Lines
    int32_t averagePreset;  // entry, Average
    int32_t stopsToAdd;     // entry, Randomized: 0 recolours the existing stops
    int32_t maxStops;       // Randomized
    int32_t randomOpacity;
    int32_t randomBlend;
    int32_t randomAngle;
    int32_t randomLength;
    int32_t randomHorizontal;
    int32_t randomVertical;
    int32_t randomHiliteAngle;
    int32_t randomHiliteLength;
    float interpolate;  // percent towards the new style; negative: no blending
    float viewZoom;     // zoom of the document view in percent
    float randomApply;  // percent chance that a stop is processed
    float midpointBlur;
    float jitter;
    float angle;
    float length;
    float originH;
    float originV;
    float hiliteAngle;
    float hiliteLength;
    float matrix[6];
    int32_t applyAngle;
    int32_t applyLength;
    int32_t applyMidpointBlur;
    int32_t applyMatrix;
    int32_t applyHilite;
    int32_t shownEffect;  // the effect the pages were last laid out for
    int32_t skipCount;
    int32_t createCount;
    int32_t presetIndex;  // entry
    int32_t typeLeave;
    int32_t typeRadial;
    int32_t typeLinear;
    int32_t typeRandom;
    int32_t preview;
    int32_t finalRun;      // 1 while the engine runs for "AI Go", 0 for a preview
    int32_t previewBuilt;  // 1 while the last previewed result is still in the document
    int32_t dialogBoundsValid;
    int32_t effect;  // entry
    int32_t dialogLeft;
    int32_t dialogTop;
    int32_t dialogRight;
    int32_t dialogBottom;
};

// The two colour defaults of the document's colour model: an RGB document counts channels in
// 0..255, every other model in percent.
struct ColorModelValues {
    float scale;  // the full channel value: 255 or 100
    float value;  // 255 for RGB, else 0
};
// Reads the colour model now; a model that cannot be read counts as not RGB.
ColorModelValues documentColorValues();

// Writes every default into a new block; the colour values follow the document's colour model.
void applyEffectsDefaults(EffectsParams& params);
// The values the presets popup starts from: the defaults again, except for the dialog's own
// bookkeeping (page, view zoom, shown effect, preset, effect, run flag, saved position).
void applyEffectsResetValues(EffectsParams& params);
