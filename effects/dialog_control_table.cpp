// Every control of the effects dialog with its place, caption, bound field and range.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"

namespace {

constexpr SpinEditRow intSpin(int32_t id, DialogRect bounds, uint16_t field, float minimum,
                              float maximum) {
    return {id, bounds, SpinKind::integer, field, minimum, maximum};
}

constexpr SpinEditRow realSpin(int32_t id, DialogRect bounds, uint16_t field, float minimum,
                               float maximum) {
    return {id, bounds, SpinKind::real, field, minimum, maximum};
}

// The value column of the pages: spin edits 20 high, one row every 22 units from the top.
constexpr DialogRect valueAt(int32_t top) {
    return {180, top, 240, top + 20};
}
constexpr DialogRect secondValueAt(int32_t top) {
    return {280, top, 340, top + 20};
}
constexpr DialogRect captionAt(int32_t top) {
    return {10, top, 148, top + 20};
}

template <class Row, size_t N>
const Row* rowWithId(const Row (&rows)[N], int32_t id) {
    for (const Row& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

constexpr const char* kPresetEntries[] = {
    " Reset",
    " Average 1",
    " Channel 1 replace 50",
    " 30 lines",
    " Light / dark",
    " Sharpen",
    " Lines hilite (if radial)",
    " Lines zoom",
    " Jitter",
    " Skip / create",
    " 50-50 apply",
    " Angle 45 (for linear)",
    " Random angle (for linear)",
    " Random length",
};

constexpr const char* kEffectEntries[] = {
    " Effect - Average",      " Effect - Colors",
    " Effect - Invert",       " Effect - Lightness",
    " Effect - Lines",        " Effect - Midpoints/blur",
    " Effect - Randomized",   " Effect - Replace channels",
    " Effect - Remove stops", " Effect - Shift stops",
    " Effect - Zap stops",
};

constexpr const char* kAverageEntries[] = {
    " Average - Default", " Average 2",  " Average 3",  " Average 4",  " Average 5",
    " Average 6",         " Average 7",  " Average 8",  " Average 9",  " Average 10",
    " Average 11",        " Average 12", " Average 13", " Average 14", " Average 15",
    " Average 16",        " Average 17", " Average 18", " Average 19", " Average 20",
    " Average 21",        " Jitter 1",   " Jitter 2",   " Jitter 3",   " Random factor",
};

constexpr const char* kStopsEntries[] = {
    " Do not add stops",         " RGB stops",
    " CYMK stops (Black - 100%", " CYMK stops (Black - 0%",
    " Grayscale stops",          " Red (RGB) stops",
    " Green (RGB) stops",        " Blue (RGB) stops",
    " Cyan (CMYK) stops",        " Magenta (CMYK) stops",
    " Yellow (CMYK) stops",      " Red + Green (RGB) stops",
    " Red + Blue (RGB) stops",   " Green + Blue (RGB) stops",
};

static_assert(std::size(kPresetEntries) == 14);
static_assert(std::size(kEffectEntries) == kEffectCount);
static_assert(std::size(kAverageEntries) == kAveragePresetCount);
static_assert(std::size(kStopsEntries) == kStopFamilyCount);

}  // namespace

const SpinEditRow kSpinEdits[42] = {
    realSpin(21, valueAt(60), EFFECTS_FIELD(colorsValue[0]), -500, 500),
    realSpin(22, valueAt(82), EFFECTS_FIELD(colorsValue[1]), -500, 500),
    realSpin(23, valueAt(104), EFFECTS_FIELD(colorsValue[2]), -500, 500),
    realSpin(24, valueAt(126), EFFECTS_FIELD(colorsValue[3]), -500, 500),
    realSpin(kViewZoomSpinEditId, {420, 270, 480, 290}, EFFECTS_FIELD(viewZoom), 1, 500),
    realSpin(25, valueAt(60), EFFECTS_FIELD(invertValue[0]), -500, 500),
    realSpin(26, valueAt(82), EFFECTS_FIELD(invertValue[1]), -500, 500),
    realSpin(27, valueAt(104), EFFECTS_FIELD(invertValue[2]), -500, 500),
    realSpin(28, valueAt(126), EFFECTS_FIELD(invertValue[3]), -500, 500),
    realSpin(29, valueAt(60), EFFECTS_FIELD(lightPercent), 0, 600),
    intSpin(30, valueAt(60), EFFECTS_FIELD(lineCount), 2, 400),
    realSpin(31, valueAt(82), EFFECTS_FIELD(minimumStop), 0, 100),
    realSpin(32, valueAt(104), EFFECTS_FIELD(maximumStop), 0, 100),
    intSpin(34, valueAt(60), EFFECTS_FIELD(maxStops), 2, 100),
    realSpin(35, valueAt(82), EFFECTS_FIELD(colorSpread), 0, 1000),
    realSpin(36, valueAt(104), EFFECTS_FIELD(rampGap), 0, 100),
    realSpin(37, valueAt(60), EFFECTS_FIELD(replaceValue[0]), -500, 500),
    realSpin(38, valueAt(82), EFFECTS_FIELD(replaceValue[1]), -500, 500),
    realSpin(39, valueAt(104), EFFECTS_FIELD(replaceValue[2]), -500, 500),
    realSpin(40, valueAt(126), EFFECTS_FIELD(replaceValue[3]), -500, 500),
    realSpin(41, valueAt(148), EFFECTS_FIELD(addToValue), -500, 500),
    realSpin(42, valueAt(60), EFFECTS_FIELD(shiftStops), -200, 200),
    realSpin(4, valueAt(60), EFFECTS_FIELD(angle), -360, 360),
    realSpin(5, valueAt(82), EFFECTS_FIELD(length), -500, 3000),
    realSpin(6, valueAt(104), EFFECTS_FIELD(originH), -3000, 3000),
    realSpin(7, secondValueAt(104), EFFECTS_FIELD(originV), -3000, 3000),
    realSpin(10, valueAt(126), EFFECTS_FIELD(hiliteAngle), -360, 360),
    realSpin(11, secondValueAt(126), EFFECTS_FIELD(hiliteLength), 0, 100),
    realSpin(12, valueAt(148), EFFECTS_FIELD(matrix[0]), -1000, 1000),
    realSpin(13, secondValueAt(148), EFFECTS_FIELD(matrix[1]), -1000, 1000),
    realSpin(14, valueAt(170), EFFECTS_FIELD(matrix[2]), -1000, 1000),
    realSpin(15, secondValueAt(170), EFFECTS_FIELD(matrix[3]), -1000, 1000),
    realSpin(16, valueAt(192), EFFECTS_FIELD(matrix[4]), -1000, 1000),
    realSpin(17, secondValueAt(192), EFFECTS_FIELD(matrix[5]), -1000, 1000),
    intSpin(18, valueAt(60), EFFECTS_FIELD(skipCount), 0, 40),
    intSpin(19, valueAt(82), EFFECTS_FIELD(createCount), 1, 40),
    realSpin(20, valueAt(104), EFFECTS_FIELD(randomApply), 0, 100),
    realSpin(43, valueAt(126), EFFECTS_FIELD(interpolate), -1, 100),
    realSpin(8, valueAt(170), EFFECTS_FIELD(jitter), 0, 500),
    realSpin(9, valueAt(192), EFFECTS_FIELD(midpointBlur), -100, 100),
    realSpin(33, valueAt(214), EFFECTS_FIELD(lineZoom), 1, 100),
    realSpin(45, valueAt(236), EFFECTS_FIELD(fade), -1, 100),
};

const TextRow kTexts[25] = {
    {130, captionAt(92), "Colors"},         {131, captionAt(92), "Invert"},
    {132, captionAt(60), "Light(%)"},       {133, captionAt(60), "Lines"},
    {134, captionAt(82), "Minimum stop"},   {135, captionAt(104), "Maximum stop"},
    {136, captionAt(214), "Line zoom"},     {144, captionAt(236), "Fade"},
    {137, captionAt(60), "Max stops"},      {138, captionAt(82), "Color spread"},
    {139, captionAt(104), "Ramp gap"},      {140, captionAt(92), "Replace with"},
    {141, captionAt(148), "Add to"},        {142, captionAt(60), "Shift stops"},
    {120, captionAt(60), "Angle"},          {121, captionAt(82), "Length"},
    {122, captionAt(104), "+Origin"},       {123, captionAt(126), "Hilite angle/length"},
    {124, captionAt(170), "Matrix"},        {125, captionAt(170), "Jitter"},
    {126, captionAt(192), "Midpoint/Blur"}, {127, captionAt(60), "Skip"},
    {128, captionAt(82), "Create"},         {129, captionAt(104), "Random apply"},
    {143, captionAt(126), "Interpolate"},
};

const PopupRow kPopups[4] = {
    {kPresetPopupId, {400, 170, 480, 190}, EFFECTS_FIELD(presetIndex), kPresetEntries},
    {kEffectPopupId, {10, 270, 250, 290}, EFFECTS_FIELD(effect), kEffectEntries},
    {kAveragePopupId, {10, 90, 160, 110}, EFFECTS_FIELD(averagePreset), kAverageEntries},
    {kStopsPopupId, {10, 140, 160, 160}, EFFECTS_FIELD(stopsToAdd), kStopsEntries},
};

const int32_t kPopupFillOrder[4] = {kPresetPopupId, kAveragePopupId, kStopsPopupId, kEffectPopupId};

const PickButtonRow kPickButtons[8] = {
    {200, {250, 170, 270, 190}, 8, PickValue::fifthOfX},
    {201, {250, 192, 270, 212}, 9, PickValue::midpointOfX},
    {202, {250, 60, 270, 80}, 4, PickValue::angleToCentre},
    {203, {250, 82, 270, 102}, 5, PickValue::x},
    {204, {250, 104, 270, 124}, 6, PickValue::fifthOfX},
    {205, {350, 104, 370, 124}, 7, PickValue::fifthOfY},
    {206, {250, 126, 270, 146}, 10, PickValue::angleToCentre},
    {207, {350, 126, 370, 146}, 11, PickValue::fifthOfX},
};

// "Shuffle" and "Tumble" share id 106; nothing looks either up by id.
const PushButtonRow kPushButtons[4] = {
    {kOkItemId, {400, 10, 480, 30}, "OK", onOkButton},
    {kCancelItemId, {400, 40, 480, 60}, "Cancel", nullptr},
    {106, {400, 70, 480, 90}, "Shuffle", onControlChanged},
    {106, {400, 100, 480, 120}, "Tumble", onTumble},
};

const FlagRow kCheckBoxes[39] = {
    {kPreviewCheckBoxId, {400, 130, 480, 143}, "Preview", EFFECTS_FIELD(preview)},
    {66, {154, 194, 167, 207}, nullptr, EFFECTS_FIELD(applyMidpointBlur)},
    {85, {154, 60, 167, 73}, nullptr, EFFECTS_FIELD(invertChannel[0])},
    {86, {154, 82, 167, 95}, nullptr, EFFECTS_FIELD(invertChannel[1])},
    {87, {154, 104, 167, 117}, nullptr, EFFECTS_FIELD(invertChannel[2])},
    {88, {154, 126, 167, 139}, nullptr, EFFECTS_FIELD(invertChannel[3])},
    {55, {10, 60, 150, 74}, "Angle [R]", EFFECTS_FIELD(randomAngle)},
    {56, {10, 76, 150, 90}, "Length [R]", EFFECTS_FIELD(randomLength)},
    {59, {10, 92, 150, 106}, "Horizontal [R]", EFFECTS_FIELD(randomHorizontal)},
    {60, {10, 108, 150, 122}, "Vertical [R]", EFFECTS_FIELD(randomVertical)},
    {61, {10, 124, 150, 138}, "Hilite angle [R]", EFFECTS_FIELD(randomHiliteAngle)},
    {62, {10, 140, 150, 154}, "Hilite length [R]", EFFECTS_FIELD(randomHiliteLength)},
    {63, {10, 156, 150, 170}, "Matrix [R]", EFFECTS_FIELD(randomMatrix)},
    {57, {155, 60, 250, 74}, "Opacity [R]", EFFECTS_FIELD(randomOpacity)},
    {58, {155, 77, 250, 91}, "Blend [R]", EFFECTS_FIELD(randomBlend)},
    {98, {155, 94, 250, 108}, "Swatch", EFFECTS_FIELD(useSwatch)},
    {69, {10, 60, 340, 74}, "Add original angle", EFFECTS_FIELD(addOriginalAngle)},
    {70, {10, 77, 340, 91}, "Add original length", EFFECTS_FIELD(addOriginalLength)},
    {75, {10, 94, 340, 108}, "Add original hilite angle", EFFECTS_FIELD(addOriginalHiliteAngle)},
    {76, {10, 111, 340, 125}, "Add original hilite length", EFFECTS_FIELD(addOriginalHiliteLength)},
    {71, {10, 128, 340, 142}, "Acc. angle/path", EFFECTS_FIELD(accumulateAngle)},
    {72, {10, 145, 340, 159}, "Acc. length/path", EFFECTS_FIELD(accumulateLength)},
    {73, {10, 162, 340, 176}, "Acc. origin(h)/path", EFFECTS_FIELD(accumulateOriginH)},
    {74, {10, 179, 340, 191}, "Acc. origin(v)/path", EFFECTS_FIELD(accumulateOriginV)},
    {77, {10, 194, 340, 208}, "Acc. hilite angle/path", EFFECTS_FIELD(accumulateHiliteAngle)},
    {78, {10, 211, 340, 225}, "Acc. hilite length/path", EFFECTS_FIELD(accumulateHiliteLength)},
    {89, {155, 111, 300, 125}, "Wrap color", EFFECTS_FIELD(colorsWrap)},
    {90, {155, 128, 300, 142}, "Color [R]", EFFECTS_FIELD(colorsRandom)},
    {91, {155, 111, 300, 125}, "Add midpoint", EFFECTS_FIELD(addMidpoint)},
    {92, {155, 111, 300, 125}, "Limit /Color", EFFECTS_FIELD(limitColor)},
    {94, {154, 60, 167, 73}, nullptr, EFFECTS_FIELD(replaceChannel[0])},
    {95, {154, 82, 167, 95}, nullptr, EFFECTS_FIELD(replaceChannel[1])},
    {96, {154, 104, 167, 117}, nullptr, EFFECTS_FIELD(replaceChannel[2])},
    {97, {154, 126, 167, 139}, nullptr, EFFECTS_FIELD(replaceChannel[3])},
    {93, {155, 111, 300, 125}, "Wrap color", EFFECTS_FIELD(replaceWrap)},
    {64, {154, 60, 167, 74}, nullptr, EFFECTS_FIELD(applyAngle)},
    {65, {154, 81, 167, 95}, nullptr, EFFECTS_FIELD(applyLength)},
    {67, {154, 127, 167, 141}, nullptr, EFFECTS_FIELD(applyHilite)},
    {68, {154, 171, 167, 185}, nullptr, EFFECTS_FIELD(applyMatrix)},
};

// Made one after another, so the host treats the four as one group.
const FlagRow kRadioButtons[4] = {
    {180, {155, 160, 300, 174}, "Leave", EFFECTS_FIELD(typeLeave)},
    {181, {155, 177, 300, 191}, "Radial", EFFECTS_FIELD(typeRadial)},
    {182, {155, 194, 300, 208}, "Linear", EFFECTS_FIELD(typeLinear)},
    {183, {155, 211, 300, 225}, "Random", EFFECTS_FIELD(typeRandom)},
};

const PageRow kPages[5] = {
    {1, 160, {10, 5, 60, 35}, 165, {16, 40, 79, 55}, "Stops", 8},
    {2, 161, {80, 5, 130, 35}, 166, {84, 40, 149, 55}, "Apply", 4},
    {3, 162, {150, 5, 200, 35}, 167, {150, 40, 219, 55}, "Create", 18},
    {4, 163, {220, 5, 270, 35}, 168, {220, 40, 289, 55}, "Settings", 57},
    {5, 164, {290, 5, 340, 35}, 169, {290, 40, 368, 55}, "Settings1", 69},
};

const PageRow& pageRow(int32_t activePage) {
    for (const PageRow& row : kPages) {
        if (row.page == activePage) return row;
    }
    return kPages[0];
}

const SpinEditRow* spinEditRow(int32_t id) {
    return rowWithId(kSpinEdits, id);
}
const PopupRow* popupRow(int32_t id) {
    return rowWithId(kPopups, id);
}
