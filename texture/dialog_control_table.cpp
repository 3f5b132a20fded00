// Every control of the texture dialog with its place, caption, bound field and range.
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

namespace {

using P = TextureParams;

// The Tweak page's two columns share each caption's top and bottom.
constexpr DialogRect column1(int32_t top) {
    // Rectangles run left, top, right, bottom. column1(82) gives {180, 82, 240, 102}, level with
    // the "Skip" caption, which also spans 82 to 102. Changing the height of 20 here would break
    // that alignment unless the captions change too.
    return {180, top, 240, top + 20};
}
// Starts 10 units to the right of where column1 ends, so a row such as "Midpoint" shows gradient 1
// at 180 to 240 and gradient 2 at 250 to 310 under one caption.
constexpr DialogRect column2(int32_t top) {
    return {250, top, 310, top + 20};
}

// The Settings page's check boxes: 14 high, one under the other.
constexpr DialogRect settingsBox(int32_t top) {
    // The rows below step the top by 17, which leaves a gap of 3: the box at 60 ends at 74 and the
    // next starts at 77. A smaller step than 14 would make boxes overlap.
    return {10, top, 200, top + 14};
}

}  // namespace

// Each row is id, place, bound field, minimum, maximum. A control does not hold a value outside
// its range, so the read-back after a bulk change can alter the block: "Tumble" may draw 1 for
// lines1 and the block ends with 2, or 100 for midpoint1 and it ends with 87. Fade centres go down
// to -1 because that is their reset value. Rows on different pages may share a rectangle, as ids
// 8, 24 and 4 do, since one page shows at a time. The bound is fixed: an extra row fails to
// compile, but a missing one leaves an empty row at the end.
const SpinEditRow kSpinEdits[42] = {
    {8, {180, 60, 240, 80}, field<&P::lines1>, 2, 200},
    {11, {180, 82, 240, 102}, field<&P::angle1>, -360, 360},
    {12, {180, 104, 240, 124}, field<&P::length1>, 0, 5000},
    {13, {180, 126, 240, 146}, field<&P::originX1>, -4000, 4000},
    {14, {280, 126, 340, 146}, field<&P::originY1>, -4000, 4000},
    {19, {180, 148, 240, 168}, field<&P::hiliteAngle1>, -360, 360},
    {20, {280, 148, 340, 168}, field<&P::hiliteAmount1>, 0, 100},
    {18, {180, 170, 240, 190}, field<&P::stopJitter1>, 0, 400},
    {kViewZoomSpinEditId, {460, 295, 520, 315}, field<&P::viewZoom>, 1, 500},
    {24, {180, 60, 240, 80}, field<&P::lines2>, 2, 200},
    {27, {180, 82, 240, 102}, field<&P::angle2>, -360, 360},
    {28, {180, 104, 240, 124}, field<&P::length2>, 0, 5000},
    {29, {180, 126, 240, 146}, field<&P::originX2>, -4000, 4000},
    {30, {280, 126, 340, 146}, field<&P::originY2>, -4000, 4000},
    {35, {180, 148, 240, 168}, field<&P::hiliteAngle2>, -360, 360},
    {36, {280, 148, 340, 168}, field<&P::hiliteAmount2>, 0, 100},
    {34, {180, 170, 240, 190}, field<&P::stopJitter2>, 0, 400},
    {15, column1(60), field<&P::midpoint1>, 13, 87},
    {31, column2(60), field<&P::midpoint2>, 13, 87},
    {16, column1(82), field<&P::skip1>, 0, 40},
    {32, column2(82), field<&P::skip2>, 0, 40},
    {17, column1(104), field<&P::create1>, 1, 40},
    {33, column2(104), field<&P::create2>, 1, 40},
    {9, column1(126), field<&P::minStop1>, 0, 100},
    {25, column2(126), field<&P::minStop2>, 0, 100},
    {10, column1(148), field<&P::maxStop1>, 0, 100},
    {26, column2(148), field<&P::maxStop2>, 0, 100},
    {21, column1(170), field<&P::randomCreate1>, 0, 100},
    {37, column2(170), field<&P::randomCreate2>, 0, 100},
    {22, column1(192), field<&P::zoom1>, 0, 100},
    {38, column2(192), field<&P::zoom2>, 0, 100},
    {44, column1(214), field<&P::fadeCenter1>, -1, 100},
    {45, column2(214), field<&P::fadeCenter2>, -1, 100},
    {4, {180, 60, 240, 80}, field<&P::width>, 0, 4000},
    {5, {250, 60, 310, 80}, field<&P::height>, 0, 4000},
    {6, {180, 82, 240, 102}, field<&P::offsetX>, -5000, 5000},
    {7, {250, 82, 310, 102}, field<&P::offsetY>, -5000, 5000},
    {23, {180, 104, 240, 124}, field<&P::fillRepeats>, 1, 40},
    {40, {310, 245, 370, 265}, field<&P::overlay1ParamA>, 0, 20},
    {41, {380, 245, 440, 265}, field<&P::overlay1ParamB>, 0, 20},
    {42, {310, 280, 370, 300}, field<&P::overlay2ParamA>, 0, 20},
    {43, {380, 280, 440, 300}, field<&P::overlay2ParamB>, 0, 20},
};

// Captions have ids of their own because the page groups list them beside their fields; a new
// caption must be added to its page's group to switch with it. "Dimensions (p)" serves two rows of
// fields, width and height at 60 and the offsets at 82, so its top of 70 puts it between them.
const TextRow kStaticTexts[22] = {
    {99, {10, 60, 148, 80}, "Lines (Gradient 1)"},
    {101, {10, 82, 148, 102}, "Angle 1 (o)"},
    {103, {10, 104, 148, 124}, "Length 1 (p)"},
    {105, {10, 126, 148, 146}, "Origin1 (p)"},
    {114, {10, 148, 148, 168}, "Hilite 1 (o/p)"},
    {112, {10, 170, 148, 190}, "Color stop jitter 1"},
    {100, {10, 60, 148, 80}, "Lines (Gradient 2)"},
    {102, {10, 82, 148, 102}, "Angle 2 (o)"},
    {104, {10, 104, 148, 124}, "Length 2 (p)"},
    {106, {10, 126, 148, 146}, "Origin 2 (p)"},
    {115, {10, 148, 148, 168}, "Hilite 2 (o/p)"},
    {113, {10, 170, 148, 190}, "Color stop jitter 2"},
    {107, {10, 60, 148, 80}, "Midpoint"},
    {108, {10, 82, 148, 102}, "Skip"},
    {109, {10, 104, 148, 124}, "Create"},
    {110, {10, 126, 148, 146}, "Min stop"},
    {111, {10, 148, 148, 168}, "Max stop"},
    {116, {10, 170, 148, 190}, "Random create"},
    {117, {10, 192, 148, 212}, "Zoom (%)"},
    {119, {10, 214, 148, 234}, "Fade center"},
    {95, {10, 70, 148, 90}, "Dimensions (p)"},
    {118, {10, 104, 148, 124}, "Fill repeats"},
};

const FlagRow kCheckBoxes[15] = {
    {kPreviewCheckBoxId, {440, 160, 520, 174}, "Preview", field<&P::preview>},
    {55, {10, 220, 250, 234}, "Use original 1 (deselect swatch)", field<&P::useOriginal1>},
    {56, {10, 220, 200, 234}, "Use original gradient 2", field<&P::useOriginal2>},
    {50, settingsBox(60), "Angle 1[R]", field<&P::randomAngle1>},
    {59, settingsBox(77), "Angle 2[R]", field<&P::randomAngle2>},
    {51, settingsBox(94), "Length 1[R]", field<&P::randomLength1>},
    {60, settingsBox(111), "Length 2[R]", field<&P::randomLength2>},
    {54, settingsBox(128), "Hilite 1[R]", field<&P::randomHilite1>},
    {63, settingsBox(145), "Hilite 2[R]", field<&P::randomHilite2>},
    {52, settingsBox(162), "Opacity 1[R]", field<&P::randomOpacity1>},
    {61, settingsBox(179), "Opacity 2[R]", field<&P::randomOpacity2>},
    {53, settingsBox(196), "Lines 1[R]", field<&P::randomLines1>},
    {62, settingsBox(213), "Lines 2[R]", field<&P::randomLines2>},
    {57, settingsBox(230), "No permanent style", field<&P::noPermanentStyle>},
    {58, settingsBox(247), "Add to symbol palette", field<&P::addToSymbols>},
};

// "Shuffle" shares the controls' ordinary change procedure: it alters no setting itself, but with
// "Preview" on the texture is built again with fresh random draws. With "Preview" off it only
// reads the controls back. "Cancel" has no procedure of its own, hence the null.
const PushButtonRow kPushButtons[5] = {
    {kOkItemId, {440, 10, 520, 30}, "OK", onOkButton},
    {kCancelItemId, {440, 40, 520, 60}, "Cancel", nullptr},
    {kShuffleButtonId, {440, 70, 520, 90}, "Shuffle", onControlChanged},
    {kTumbleButtonId, {440, 100, 520, 120}, "Tumble", onTumble},
    {kTweakButtonId, {440, 130, 520, 150}, "Tweak", onTweak},
};

// The third value is the id of the spin edit the button belongs to, not a position in kSpinEdits.
// Every button is 20 wide and starts 10 to the right of its field: field 14 ends at 340, so button
// 144 starts at 350. The second seven rows repeat the kinds of value of the first seven in the
// same order, for gradient 2. The stop jitter fields 18 and 34 have no button.
const PickButtonRow<PickValue> kPickButtons[14] = {
    {140, {250, 60, 270, 80}, 8, PickValue::lineCount},
    {141, {250, 82, 270, 102}, 11, PickValue::angle},
    {142, {250, 104, 270, 124}, 12, PickValue::x},
    {143, {250, 126, 270, 146}, 13, PickValue::xLess200},
    {144, {350, 126, 370, 146}, 14, PickValue::yLess200},
    {145, {250, 148, 270, 168}, 19, PickValue::angle},
    {146, {350, 148, 370, 168}, 20, PickValue::tenthOfX},
    {147, {250, 60, 270, 80}, 24, PickValue::lineCount},
    {148, {250, 82, 270, 102}, 27, PickValue::angle},
    {149, {250, 104, 270, 124}, 28, PickValue::x},
    {150, {250, 126, 270, 146}, 29, PickValue::xLess200},
    {151, {350, 126, 370, 146}, 30, PickValue::yLess200},
    {152, {250, 148, 270, 168}, 35, PickValue::angle},
    {153, {350, 148, 370, 168}, 36, PickValue::tenthOfX},
};

// The place lives in the parameter block itself, so it is kept together with the settings. Control
// changes and OK both pass these fields to keepDialogPlace.
const DialogPlace kTexturePlace = {field<&P::dialogLeft>, field<&P::dialogTop>,
                                   field<&P::dialogRight>, field<&P::dialogBottom>,
                                   field<&P::dialogBoundsValid>};

// Lookup goes by id because ids are not positions: id 8 is the first row, while id 24 is the
// tenth.
const SpinEditRow* spinEditRow(int32_t id) {
    return rowWithId<SpinEditRow>(kSpinEdits, id);
}
// Here too the id says nothing about the position: popup 85 is the second row of kPopups and popup
// 80 the fifth.
const PopupRow* popupRow(int32_t id) {
    return rowWithId<PopupRow>(kPopups, id);
}
