// Which controls each page of the effects dialog shows, which belong to one effect, and which
// rows the captionless check boxes switch on and off.
#include "effects/dialog_tables.h"

namespace {

using P = EffectsParams;

// Controls not listed here (OK, Cancel, Shuffle, Tumble, Preview, the view zoom, the effect
// and presets popups, the page buttons and their captions) are always shown.
constexpr int32_t kStopsPage[] = {8, 9, 66, 125, 126, 200, 201};
constexpr int32_t kApplyPage[] = {4,  5,  6,   7,   10,  11,  12,  13,  14,  15,  16,  17,  64, 65,
                                  67, 68, 120, 121, 122, 123, 124, 202, 203, 204, 205, 206, 207};
constexpr int32_t kCreatePage[] = {18, 19, 20, 43, 127, 128, 129, 143};
constexpr int32_t kSettingsPage[] = {55, 56, 57, 58, 59, 60, 61, 62, 63, 98, 180, 181, 182, 183};
constexpr int32_t kSettings1Page[] = {69, 70, 71, 72, 73, 74, 75, 76, 77, 78};

constexpr int32_t kAverageStops[] = {110};
constexpr int32_t kColorsStops[] = {21, 22, 23, 24, 130};
constexpr int32_t kColorsSettings[] = {89, 90};
constexpr int32_t kInvertStops[] = {25, 26, 27, 28, 85, 86, 87, 88, 131};
constexpr int32_t kLightnessStops[] = {29, 132};
constexpr int32_t kLinesStops[] = {30, 31, 32, 33, 45, 133, 134, 135, 136, 144};
constexpr int32_t kMidpointsSettings[] = {91};
constexpr int32_t kRandomizedStops[] = {34, 35, 36, 111, 137, 138, 139};
constexpr int32_t kRandomizedSettings[] = {92};
constexpr int32_t kReplaceStops[] = {37, 38, 39, 40, 41, 94, 95, 96, 97, 140, 141};
constexpr int32_t kReplaceSettings[] = {93};
constexpr int32_t kShiftStops[] = {42, 142};

constexpr int32_t kAngleRow[] = {71, 69, 55, 4, 202};
constexpr int32_t kLengthRow[] = {72, 70, 56, 5};
constexpr int32_t kHiliteRow[] = {78, 77, 76, 75, 62, 61, 11, 10};
constexpr int32_t kMatrixRow[] = {12, 13, 14, 15, 16, 17, 63};
constexpr int32_t kMidpointBlurRow[] = {9};

}  // namespace

std::span<const int32_t> pageControls(int32_t page) {
    switch (page) {
        case 1:
            return kStopsPage;
        case 2:
            return kApplyPage;
        case 3:
            return kCreatePage;
        case 4:
            return kSettingsPage;
        case 5:
            return kSettings1Page;
        default:
            return {};
    }
}

// Remove stops and Zap stops have no controls of their own.
const EffectGroup kEffectGroups[12] = {
    {kEffectAverage, 1, kAverageStops},
    {kEffectColors, 1, kColorsStops},
    {kEffectColors, 4, kColorsSettings},
    {kEffectInvert, 1, kInvertStops},
    {kEffectLightness, 1, kLightnessStops},
    {kEffectLines, 1, kLinesStops},
    {kEffectMidpoints, 4, kMidpointsSettings},
    {kEffectRandomized, 1, kRandomizedStops},
    {kEffectRandomized, 4, kRandomizedSettings},
    {kEffectReplaceChannels, 1, kReplaceStops},
    {kEffectReplaceChannels, 4, kReplaceSettings},
    {kEffectShiftStops, 1, kShiftStops},
};

// The "+Origin" row has no switch, and of the pick buttons only the "Angle" row's is switched.
const RowSwitch kRowSwitches[5] = {
    {64, field<&P::applyAngle>, kAngleRow},
    {65, field<&P::applyLength>, kLengthRow},
    {67, field<&P::applyHilite>, kHiliteRow},
    {68, field<&P::applyMatrix>, kMatrixRow},
    {66, field<&P::applyMidpointBlur>, kMidpointBlurRow},
};
