// Every control of the effects dialog with its place, caption, bound field and range.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"

namespace {

using P = EffectsParams;

// The value column of the pages: spin edits 20 high, one row every 22 units from the top.
constexpr DialogRect valueAt(int32_t top) {
    // Left, top, right, bottom. Row k has its top at 60 + 22k: valueAt(82) is {180, 82, 240, 102},
    // which leaves 2 units below the first row's bottom at 80.
    return {180, top, 240, top + 20};
}
// Second column, for rows that hold a pair of numbers such as "+Origin" or the matrix. Starting at
// 280 leaves room for a pick button at 250..270 beside the first value; the second value's button
// goes at 350..370.
constexpr DialogRect secondValueAt(int32_t top) {
    return {280, top, 340, top + 20};
}
// Captions end at 148 so that the captionless check boxes, 154..167, fit between them and the
// values at 180.
constexpr DialogRect captionAt(int32_t top) {
    return {10, top, 148, top + 20};
}

// The presets popup is left out of readControlsIntoParams, so a choice here reaches the block
// through onPresetChosen and not with the other controls.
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

// The engine treats an effect identifier outside this list as the first entry, so whatever stands
// first is also the fallback for a damaged block.
constexpr const char* kEffectEntries[] = {
    " Effect - Average",      " Effect - Colors",
    " Effect - Invert",       " Effect - Lightness",
    " Effect - Lines",        " Effect - Midpoints/blur",
    " Effect - Randomized",   " Effect - Replace channels",
    " Effect - Remove stops", " Effect - Shift stops",
    " Effect - Zap stops",
};

// "Average - Default" comes first because an identifier outside the list is run as the first
// entry.
constexpr const char* kAverageEntries[] = {
    " Average - Default", " Average 2",  " Average 3",  " Average 4",  " Average 5",
    " Average 6",         " Average 7",  " Average 8",  " Average 9",  " Average 10",
    " Average 11",        " Average 12", " Average 13", " Average 14", " Average 15",
    " Average 16",        " Average 17", " Average 18", " Average 19", " Average 20",
    " Average 21",        " Jitter 1",   " Jitter 2",   " Jitter 3",   " Random factor",
};

// An identifier outside the list counts as the first entry, so a bad value adds no stops.
constexpr const char* kStopsEntries[] = {
    " Do not add stops",         " RGB stops",
    " CYMK stops (Black - 100%", " CYMK stops (Black - 0%",
    " Grayscale stops",          " Red (RGB) stops",
    " Green (RGB) stops",        " Blue (RGB) stops",
    " Cyan (CMYK) stops",        " Magenta (CMYK) stops",
    " Yellow (CMYK) stops",      " Red + Green (RGB) stops",
    " Red + Blue (RGB) stops",   " Green + Blue (RGB) stops",
};

// These checks stop the build when a list gains or loses an entry without its count. They don't
// notice two entries exchanged, so the order has to be kept by hand.
static_assert(std::size(kPresetEntries) == 14);
static_assert(std::size(kEffectEntries) == kEffectCount);
static_assert(std::size(kAverageEntries) == kAveragePresetCount);
static_assert(std::size(kStopsEntries) == kStopFamilyCount);

}  // namespace

// Many rows share one place: valueAt(60) serves line count, angle, skip count and others, and
// kEffectGroups with pageControls decides which is visible. A new id missing from both tables
// stays visible on every page, over its neighbours. Hidden controls are still read and written
// with the rest. Ranges affect stored settings too: a saved line count of 1 is clamped to 2 when
// the control is created, and the first refresh reads that 2 back into the block.
const SpinEditRow kSpinEdits[42] = {
    {21, valueAt(60), element<&P::colorsValue, 0>, -500, 500},
    {22, valueAt(82), element<&P::colorsValue, 1>, -500, 500},
    {23, valueAt(104), element<&P::colorsValue, 2>, -500, 500},
    {24, valueAt(126), element<&P::colorsValue, 3>, -500, 500},
    {kViewZoomSpinEditId, {420, 270, 480, 290}, field<&P::viewZoom>, 1, 500},
    {25, valueAt(60), element<&P::invertValue, 0>, -500, 500},
    {26, valueAt(82), element<&P::invertValue, 1>, -500, 500},
    {27, valueAt(104), element<&P::invertValue, 2>, -500, 500},
    {28, valueAt(126), element<&P::invertValue, 3>, -500, 500},
    {29, valueAt(60), field<&P::lightPercent>, 0, 600},
    {30, valueAt(60), field<&P::lineCount>, 2, 400},
    {31, valueAt(82), field<&P::minimumStop>, 0, 100},
    {32, valueAt(104), field<&P::maximumStop>, 0, 100},
    {34, valueAt(60), field<&P::maxStops>, 2, 100},
    {35, valueAt(82), field<&P::colorSpread>, 0, 1000},
    {36, valueAt(104), field<&P::rampGap>, 0, 100},
    {37, valueAt(60), element<&P::replaceValue, 0>, -500, 500},
    {38, valueAt(82), element<&P::replaceValue, 1>, -500, 500},
    {39, valueAt(104), element<&P::replaceValue, 2>, -500, 500},
    {40, valueAt(126), element<&P::replaceValue, 3>, -500, 500},
    {41, valueAt(148), field<&P::addToValue>, -500, 500},
    {42, valueAt(60), field<&P::shiftStops>, -200, 200},
    {4, valueAt(60), field<&P::angle>, -360, 360},
    {5, valueAt(82), field<&P::length>, -500, 3000},
    {6, valueAt(104), field<&P::originH>, -3000, 3000},
    {7, secondValueAt(104), field<&P::originV>, -3000, 3000},
    {10, valueAt(126), field<&P::hiliteAngle>, -360, 360},
    {11, secondValueAt(126), field<&P::hiliteLength>, 0, 100},
    {12, valueAt(148), element<&P::matrix, 0>, -1000, 1000},
    {13, secondValueAt(148), element<&P::matrix, 1>, -1000, 1000},
    {14, valueAt(170), element<&P::matrix, 2>, -1000, 1000},
    {15, secondValueAt(170), element<&P::matrix, 3>, -1000, 1000},
    {16, valueAt(192), element<&P::matrix, 4>, -1000, 1000},
    {17, secondValueAt(192), element<&P::matrix, 5>, -1000, 1000},
    {18, valueAt(60), field<&P::skipCount>, 0, 40},
    {19, valueAt(82), field<&P::createCount>, 1, 40},
    {20, valueAt(104), field<&P::randomApply>, 0, 100},
    {43, valueAt(126), field<&P::interpolate>, -1, 100},
    {8, valueAt(170), field<&P::jitter>, 0, 500},
    {9, valueAt(192), field<&P::midpointBlur>, -100, 100},
    {33, valueAt(214), field<&P::lineZoom>, 1, 100},
    {45, valueAt(236), field<&P::fade>, -1, 100},
};

// A caption for several rows is centred on them: the four "Colors" rows span 60..146, so theirs
// starts at 92 and covers 92..112. "Matrix" likewise sits on the middle of its three rows.
// "Matrix" and "Jitter" can share 170 because they are on different pages.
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

// The dialog creates the popups in this order but fills them in kPopupFillOrder. The averages and
// stops popups lie on the Stops page and each belongs to one effect; the stops popup starts at
// 140, below the three captions of Randomized, which end at 124.
const PopupRow kPopups[4] = {
    {kPresetPopupId, {400, 170, 480, 190}, field<&P::presetIndex>, kPresetEntries},
    {kEffectPopupId, {10, 270, 250, 290}, field<&P::effect>, kEffectEntries},
    {kAveragePopupId, {10, 90, 160, 110}, field<&P::averagePreset>, kAverageEntries},
    {kStopsPopupId, {10, 140, 160, 160}, field<&P::stopsToAdd>, kStopsEntries},
};

// Each popup must be listed once: the loop over this table gives a popup its entries and, for all
// but the presets, its notifier. This has to be done before the first refresh, which reads the
// selected effect from its popup.
const int32_t kPopupFillOrder[4] = {kPresetPopupId, kAveragePopupId, kStopsPopupId, kEffectPopupId};

// The number after the rectangle is the spin edit the button stands beside, so the button's top
// must follow that row's. With the pointer at x = 600, fifthOfX gives 120 and midpointOfX gives 13
// + 40 = 53.
const PickButtonRow<PickValue> kPickButtons[8] = {
    {200, {250, 170, 270, 190}, 8, PickValue::fifthOfX},
    {201, {250, 192, 270, 212}, 9, PickValue::midpointOfX},
    {202, {250, 60, 270, 80}, 4, PickValue::angleToCentre},
    {203, {250, 82, 270, 102}, 5, PickValue::x},
    {204, {250, 104, 270, 124}, 6, PickValue::fifthOfX},
    {205, {350, 104, 370, 124}, 7, PickValue::fifthOfY},
    {206, {250, 126, 270, 146}, 10, PickValue::angleToCentre},
    {207, {350, 126, 370, 146}, 11, PickValue::fifthOfX},
};

// "Shuffle" and "Tumble" have an id each, so that the host's actions by id press the button
// they name; "Shuffle" keeps 106, the id the two once shared.
const PushButtonRow kPushButtons[4] = {
    {kOkItemId, {400, 10, 480, 30}, "OK", onOkButton},
    {kCancelItemId, {400, 40, 480, 60}, "Cancel", nullptr},
    {106, {400, 70, 480, 90}, "Shuffle", onControlChanged},
    {107, {400, 100, 480, 120}, "Tumble", onTumble},
};

// Boxes 89, 91, 92 and 93 share one place on the Settings page; each belongs to a different
// effect, so no two show together. Boxes 64 to 68 must stay bound to the same fields as in
// kRowSwitches: the rows are enabled from the field, not from the box, after the controls have
// been read back.
const FlagRow kCheckBoxes[39] = {
    {kPreviewCheckBoxId, {400, 130, 480, 143}, "Preview", field<&P::preview>},
    {66, {154, 194, 167, 207}, nullptr, field<&P::applyMidpointBlur>},
    {85, {154, 60, 167, 73}, nullptr, element<&P::invertChannel, 0>},
    {86, {154, 82, 167, 95}, nullptr, element<&P::invertChannel, 1>},
    {87, {154, 104, 167, 117}, nullptr, element<&P::invertChannel, 2>},
    {88, {154, 126, 167, 139}, nullptr, element<&P::invertChannel, 3>},
    {55, {10, 60, 150, 74}, "Angle [R]", field<&P::randomAngle>},
    {56, {10, 76, 150, 90}, "Length [R]", field<&P::randomLength>},
    {59, {10, 92, 150, 106}, "Horizontal [R]", field<&P::randomHorizontal>},
    {60, {10, 108, 150, 122}, "Vertical [R]", field<&P::randomVertical>},
    {61, {10, 124, 150, 138}, "Hilite angle [R]", field<&P::randomHiliteAngle>},
    {62, {10, 140, 150, 154}, "Hilite length [R]", field<&P::randomHiliteLength>},
    {63, {10, 156, 150, 170}, "Matrix [R]", field<&P::randomMatrix>},
    {57, {155, 60, 250, 74}, "Opacity [R]", field<&P::randomOpacity>},
    {58, {155, 77, 250, 91}, "Blend [R]", field<&P::randomBlend>},
    {98, {155, 94, 250, 108}, "Swatch", field<&P::useSwatch>},
    {69, {10, 60, 340, 74}, "Add original angle", field<&P::addOriginalAngle>},
    {70, {10, 77, 340, 91}, "Add original length", field<&P::addOriginalLength>},
    {75, {10, 94, 340, 108}, "Add original hilite angle", field<&P::addOriginalHiliteAngle>},
    {76, {10, 111, 340, 125}, "Add original hilite length", field<&P::addOriginalHiliteLength>},
    {71, {10, 128, 340, 142}, "Acc. angle/path", field<&P::accumulateAngle>},
    {72, {10, 145, 340, 159}, "Acc. length/path", field<&P::accumulateLength>},
    {73, {10, 162, 340, 176}, "Acc. origin(h)/path", field<&P::accumulateOriginH>},
    {74, {10, 179, 340, 191}, "Acc. origin(v)/path", field<&P::accumulateOriginV>},
    {77, {10, 194, 340, 208}, "Acc. hilite angle/path", field<&P::accumulateHiliteAngle>},
    {78, {10, 211, 340, 225}, "Acc. hilite length/path", field<&P::accumulateHiliteLength>},
    {89, {155, 111, 300, 125}, "Wrap color", field<&P::colorsWrap>},
    {90, {155, 128, 300, 142}, "Color [R]", field<&P::colorsRandom>},
    {91, {155, 111, 300, 125}, "Add midpoint", field<&P::addMidpoint>},
    {92, {155, 111, 300, 125}, "Limit /Color", field<&P::limitColor>},
    {94, {154, 60, 167, 73}, nullptr, element<&P::replaceChannel, 0>},
    {95, {154, 82, 167, 95}, nullptr, element<&P::replaceChannel, 1>},
    {96, {154, 104, 167, 117}, nullptr, element<&P::replaceChannel, 2>},
    {97, {154, 126, 167, 139}, nullptr, element<&P::replaceChannel, 3>},
    {93, {155, 111, 300, 125}, "Wrap color", field<&P::replaceWrap>},
    {64, {154, 60, 167, 74}, nullptr, field<&P::applyAngle>},
    {65, {154, 81, 167, 95}, nullptr, field<&P::applyLength>},
    {67, {154, 127, 167, 141}, nullptr, field<&P::applyHilite>},
    {68, {154, 171, 167, 185}, nullptr, field<&P::applyMatrix>},
};

// Made one after another, so the host treats the four as one group.
const FlagRow kRadioButtons[4] = {
    {180, {155, 160, 300, 174}, "Leave", field<&P::typeLeave>},
    {181, {155, 177, 300, 191}, "Radial", field<&P::typeRadial>},
    {182, {155, 194, 300, 208}, "Linear", field<&P::typeLinear>},
    {183, {155, 211, 300, 225}, "Random", field<&P::typeRandom>},
};

// The last number is the control that refreshActivePage notifies, so it must be one whose notifier
// is onControlChanged. For "Stops" it is 8, which that page shows for every effect, rather than a
// control that belongs to one effect. The page numbers must match the cases of pageControls.
const PageRow kPages[5] = {
    {1, 160, {10, 5, 60, 35}, 165, {16, 40, 79, 55}, "Stops", 8},
    {2, 161, {80, 5, 130, 35}, 166, {84, 40, 149, 55}, "Apply", 4},
    {3, 162, {150, 5, 200, 35}, 167, {150, 40, 219, 55}, "Create", 18},
    {4, 163, {220, 5, 270, 35}, 168, {220, 40, 289, 55}, "Settings", 57},
    {5, 164, {290, 5, 340, 35}, 169, {290, 40, 368, 55}, "Settings1", 69},
};

// Callers use the row's button and first control without a check, so there has to be an answer for
// a damaged block too: a stored page of 7 finds no row and gets button 160 and control 8. The
// block's own field isn't changed here. The reference is into the constant table and stays valid.
const PageRow& pageRow(int32_t activePage) {
    for (const PageRow& row : kPages) {
        if (row.page == activePage) return row;
    }
    // Relies on page 1 being the table's first row.
    return kPages[0];
}

// The rectangle's four fields and the flag that goes with them. The dialog reads them when it
// opens, and onOkButton stores them; "Cancel" has no notifier, so moving the dialog and cancelling
// leaves the earlier place.
const DialogPlace kEffectsPlace = {field<&P::dialogLeft>, field<&P::dialogTop>,
                                   field<&P::dialogRight>, field<&P::dialogBottom>,
                                   field<&P::dialogBoundsValid>};

// The view zoom's row is found here as well, although the bulk reading and writing skip it.
const SpinEditRow* spinEditRow(int32_t id) {
    return rowWithId<SpinEditRow>(kSpinEdits, id);
}
// The initialisation and the control copying dereference the answer at once, so every id in
// kPopupFillOrder and in their own popup lists needs a row in kPopups.
const PopupRow* popupRow(int32_t id) {
    return rowWithId<PopupRow>(kPopups, id);
}
