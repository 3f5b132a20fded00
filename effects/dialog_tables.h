// The effects dialog's controls as tables: where each is, what it shows and which word of the
// parameter block it is bound to. Each table lists its rows in the order the dialog creates them.
#pragma once

#include <cstdint>
#include <span>

#include "effects/effects_params.h"
#include "shell/api/dialog_suites.h"
#include "shell/dialog_controls.h"

// What a pick button makes of the artwork point (x, y) under the pointer.
enum class PickValue {
    fifthOfX,       // x × 0.2
    midpointOfX,    // 13 − x × (−1/15)
    angleToCentre,  // degrees of the line from the point to the view's centre
    x,
    fifthOfY,  // y × 0.2
};

// Controls that belong to one effect, shown on one page while that effect is chosen.
struct EffectGroup {
    int32_t effect;
    int32_t page;
    std::span<const int32_t> ids;
};

// A captionless check box that enables or disables a row of controls on any page.
struct RowSwitch {
    int32_t checkBoxId;
    IntField flag;
    std::span<const int32_t> ids;
};

inline constexpr int32_t kEffectsDialogWidth = 490;
inline constexpr int32_t kEffectsDialogHeight = 300;

inline constexpr int32_t kPreviewCheckBoxId = 3;
inline constexpr int32_t kViewZoomSpinEditId = 44;
inline constexpr int32_t kPresetPopupId = 113;
inline constexpr int32_t kEffectPopupId = 112;
inline constexpr int32_t kAveragePopupId = 110;
inline constexpr int32_t kStopsPopupId = 111;

extern const SpinEditRow kSpinEdits[42];
extern const TextRow kTexts[25];
extern const PopupRow kPopups[4];
extern const PickButtonRow<PickValue> kPickButtons[8];
extern const PushButtonRow kPushButtons[4];
extern const FlagRow kCheckBoxes[39];
extern const FlagRow kRadioButtons[4];
extern const PageRow kPages[5];

// The place the block keeps the dialog in.
extern const DialogPlace kEffectsPlace;
// The order in which the popups get their entries.
extern const int32_t kPopupFillOrder[4];

// The controls of a page for every effect; empty outside 1..5.
std::span<const int32_t> pageControls(int32_t page);
extern const EffectGroup kEffectGroups[12];
extern const RowSwitch kRowSwitches[5];

// The page table's row for `activePage`; any value outside 1..5 counts as page 1.
const PageRow& pageRow(int32_t activePage);
// The row of a control, or null when the table has none with that id.
const SpinEditRow* spinEditRow(int32_t id);
const PopupRow* popupRow(int32_t id);
