// The texture dialog's controls as tables: where each is, what it shows and which field of the
// parameter block it is bound to. Tables list their rows in the order the dialog creates them.
#pragma once

#include <cstdint>
#include <span>

#include "shell/api/dialog_suites.h"
#include "shell/dialog_controls.h"
#include "texture/texture_params.h"

// What a pick button takes from the picked point (x, y in artwork coordinates).
enum class PickValue { lineCount, angle, x, xLess200, yLess200, tenthOfX };

inline constexpr int32_t kTextureDialogWidth = 530;
inline constexpr int32_t kTextureDialogHeight = 320;

inline constexpr int32_t kPreviewCheckBoxId = 3;
inline constexpr int32_t kViewZoomSpinEditId = 39;
inline constexpr int32_t kPresetPopupId = 87;
// "Shuffle", "Tumble" and "Tweak" have an id each, so that the host's actions by id press the
// button they name; "Shuffle" keeps 70, the id the three once shared.
inline constexpr int32_t kShuffleButtonId = 70;
inline constexpr int32_t kTumbleButtonId = 71;
inline constexpr int32_t kTweakButtonId = 72;
inline constexpr int32_t kOverlay1PopupId = 89;
inline constexpr int32_t kOverlay2PopupId = 90;
inline constexpr int32_t kOverlay1SpinEditIds[] = {40, 41};
inline constexpr int32_t kOverlay2SpinEditIds[] = {42, 43};

extern const SpinEditRow kSpinEdits[42];
extern const FlagRow kCheckBoxes[15];
extern const TextRow kStaticTexts[22];
extern const PopupRow kPopups[11];
extern const PushButtonRow kPushButtons[5];
extern const PickButtonRow<PickValue> kPickButtons[14];
extern const PageRow kPages[6];

// The order in which the popups get their entries; the presets popup 87 comes last, apart.
extern const int32_t kPopupFillOrder[10];
// The place the block keeps the dialog in.
extern const DialogPlace kTexturePlace;

// The controls each page shows; the always-shown column belongs to none.
std::span<const int32_t> pageGroup(int32_t page);
// The page whose group holds the control, or 0 for the always-shown column.
int32_t pageOfControl(int32_t id);
// The page table's row for `activePage`; any value outside 1..6 counts as page 1.
const PageRow& pageRow(int32_t activePage);

// The row of a control, or null when the table has none with that id.
const SpinEditRow* spinEditRow(int32_t id);
const PopupRow* popupRow(int32_t id);
