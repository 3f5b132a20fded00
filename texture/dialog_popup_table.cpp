// The texture dialog's popup lists and their entry texts. An entry's identifier is its position;
// the texts, leading blank and spelling differences included, are what the user sees.
#include "texture/dialog_tables.h"

namespace {

using P = TextureParams;

// Positions count from 0 and are what the block stores, so inserting or reordering entries changes
// the meaning of stored values. A blendMode of 8 is " Darken", and 16, " Randomised", is the last
// valid value.
constexpr const char* kBlendModes[] = {
    " Normal",       " Multiply (blend of gradient 1 2)",
    " Screen",       " Overlay",
    " Soft Light",   " Hard Light",
    " Colour Dodge", " Colour Burn",
    " Darken",       " Lighten",
    " Difference",   " Exclusion",
    " Hue",          " Saturation",
    " Colour",       " Luminosity",
    " Randomised",
};

constexpr const char* kGradientTypes1[] = {" As Is - 1", " Linear gradient 1", " Radial gradient 1",
                                           " Random type 1"};
constexpr const char* kGradientTypes2[] = {" As is - 2", " Linear gradient 2", " Radial gradient 2",
                                           " Random type 2"};

// The highest value is 9. A "Tumble" draw of 0.75 gives trunc(7.5) = 7, " Channel 1 Randomized".
constexpr const char* kStopsModes[] = {
    " Stops - current first / end stops",
    " Randomised stops",
    " Negative stops",
    " Average stops",
    " B&W stops",
    " Randomised 1 stops",
    " Randomised 2 stops",
    " Channel 1 Randomized",
    " Channel 2 Randomized",
    " Channel 3 Randomized",
};

constexpr const char* kShapes[] = {
    " Initial shape - Rectangle",
    " Oval",
    " Triangle",
    " Hexagon",
    " Star3",
    " Star4",
    " Star5",
    " Star6",
    " Star7",
    " Star8",
    " Star12",
};

// After entry 0 come two runs of five, each stepping by 20 from 10% to 90%. Value 5 is therefore "
// 2 Interpolate 90%" and value 8 is " 1 Interpolate 50%".
constexpr const char* kCombines[] = {
    " Gradient - No combine", " 2 Interpolate 10%", " 2 Interpolate 30%", " 2 Interpolate 50%",
    " 2 Interpolate 70%",     " 2 Interpolate 90%", " 1 Interpolate 10%", " 1 Interpolate 30%",
    " 1 Interpolate 50%",     " 1 Interpolate 70%", " 1 Interpolate 90%",
};

constexpr const char* kLinks[] = {
    " Gradients - No link", " Link 2 to 1",        " Link 2 to 1 Perp", " Link 2 to 1 Increment",
    " Link 2 to 1 50%",     " Increased 2 (no 1)", " Angle 2 factor 1",
};

// Entries 0 to 15 follow the order of kBlendModes. The entry for no fill is the last one, 17, and
// not 0, which is a normal blend; the "Tumble" reset therefore stores 17 here.
constexpr const char* kFillOverlays[] = {
    " Fill overlay - Normal blend of fill color",
    " Multiply",
    " Screen",
    " Overlay",
    " Soft light",
    " Hard light",
    " Colour dodge",
    " Colour burn",
    " Darken",
    " Lighten",
    " Difference",
    " Exclusion",
    " Hue",
    " Saturation",
    " Colour",
    " Luminosity",
    " Randomized blend mode",
    " No randomized fill applied",
};

// Both overlay popups share this list. Entry 0 must stay the one for no overlay, although its text
// begins with 1, because enableOverlaySpinEdits disables the neighbouring spin edits exactly when
// the value is 0. Value 5 is " Channel2" and value 11 is " Channel2[R]".
constexpr const char* kOverlays[] = {
    " 1 - No overlay", " Black",         " White",        " Gray",     " Channel1",
    " Channel2",       " Channel3",      " Channel4",     " Channel5", " Channel6",
    " Channel1[R]",    " Channel2[R]",   " Channel3[R]",  " Stop1[R]", " Stop2[R]",
    " Stop1",          " Stop2",         " Average stop", " Stop1/2",  " Stop2/2",
    " NegativeStop1",  " NegativeStop2",
};

constexpr const char* kPresets[] = {
    " Reset",          " 20 grid",      " Hilite Axis",    " Sharp Grid",
    " Reverse Grid",   " Jitter",       " Radial shift",   " Overlay",
    " 20 screen grid", " Skip pattern", " Difference RGB", " Exclusion RGB Interpolate",
    " Zoom 10",
};

}  // namespace

// In creation order.
const PopupRow kPopups[11] = {
    {kPresetPopupId, {440, 180, 520, 200}, field<&P::preset>, kPresets},
    {85, {10, 240, 200, 260}, field<&P::gradientType1>, kGradientTypes1},
    {86, {10, 240, 200, 260}, field<&P::gradientType2>, kGradientTypes2},
    {82, {10, 200, 220, 220}, field<&P::shape>, kShapes},
    {80, {10, 70, 300, 90}, field<&P::blendMode>, kBlendModes},
    {81, {10, 105, 300, 125}, field<&P::stopsMode>, kStopsModes},
    {83, {10, 140, 300, 160}, field<&P::combine>, kCombines},
    {84, {10, 175, 300, 195}, field<&P::link>, kLinks},
    {88, {10, 210, 300, 230}, field<&P::fillOverlay>, kFillOverlays},
    {kOverlay1PopupId, {10, 245, 300, 265}, field<&P::overlay1>, kOverlays},
    {kOverlay2PopupId, {10, 280, 300, 300}, field<&P::overlay2>, kOverlays},
};

// Holds ids, not positions, and differs from the creation order: popup 80 is first here but fifth
// in kPopups. It has ten entries against eleven popups, as the preset popup is left out; a new
// popup needs a place in both lists if it is to be filled in this order.
const int32_t kPopupFillOrder[10] = {80, 85, 86, 81, 82, 83, 84, 88, 89, 90};
