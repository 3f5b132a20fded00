// The texture dialog's controls as tables: where each is, what it shows and which field of the
// parameter block it is bound to. Tables list their rows in the order the dialog creates them.
#pragma once

#include <cstdint>
#include <span>

#include "shell/api/dialog_suites.h"
#include "texture/texture_params.h"

// A spin edit bound to an int field (no decimals) or a float field (2 decimals).
struct SpinEditRow {
    int32_t id;
    DialogRect bounds;
    int32_t TextureParams::*intField;  // null for a float field
    float TextureParams::*floatField;  // null for an int field
    float minimum, maximum;
};

struct CheckBoxRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
    int32_t TextureParams::*field;
};

struct StaticTextRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
};

// A popup list whose entry identifiers are their positions; the field holds the identifier.
struct PopupRow {
    int32_t id;
    DialogRect bounds;
    int32_t TextureParams::*field;
    std::span<const char* const> entries;
};

struct PushButtonRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
    ItemNotifyProc notify;  // null: the host's own handling
};

// What a pick button takes from the picked point (x, y in artwork coordinates).
enum class PickValue { lineCount, angle, x, xLess200, yLess200, tenthOfX };

struct PickButtonRow {
    int32_t id;
    DialogRect bounds;
    int32_t spinEditId;  // the control, and through it the field, that the pick sets
    PickValue value;
};

// One of the six pages: its button along the top, its caption under it and the control whose
// notification reads the page back when it is refreshed.
struct PageRow {
    int32_t page;
    int32_t buttonId;
    DialogRect buttonBounds;
    int32_t captionId;
    DialogRect captionBounds;
    const char* caption;
    int32_t firstControlId;
};

inline constexpr int32_t kTextureDialogWidth = 530;
inline constexpr int32_t kTextureDialogHeight = 320;

inline constexpr int32_t kPreviewCheckBoxId = 3;
inline constexpr int32_t kViewZoomSpinEditId = 39;
inline constexpr int32_t kPresetPopupId = 87;
inline constexpr int32_t kRandomiserButtonId = 70;  // "Shuffle", "Tumble" and "Tweak" share it
inline constexpr int32_t kOverlay1PopupId = 89;
inline constexpr int32_t kOverlay2PopupId = 90;
inline constexpr int32_t kOverlay1SpinEditIds[] = {40, 41};
inline constexpr int32_t kOverlay2SpinEditIds[] = {42, 43};

extern const SpinEditRow kSpinEdits[42];
extern const CheckBoxRow kCheckBoxes[15];
extern const StaticTextRow kStaticTexts[22];
extern const PopupRow kPopups[11];
extern const PushButtonRow kPushButtons[5];
extern const PickButtonRow kPickButtons[14];
extern const PageRow kPages[6];

// The order in which the popups get their entries; the presets popup 87 comes last, apart.
extern const int32_t kPopupFillOrder[10];
// The order in which the controls are read back into the block (and written from it).
extern const int32_t kPopupReadOrder[10];
extern const int32_t kSpinEditReadOrder[41];
extern const int32_t kCheckBoxReadOrder[14];

// The controls each page shows; the always-shown column belongs to none.
std::span<const int32_t> pageGroup(int32_t page);
// The page whose group holds the control, or 0 for the always-shown column.
int32_t pageOfControl(int32_t id);
// The page table's row for `activePage`; any value outside 1..6 counts as page 1.
const PageRow& pageRow(int32_t activePage);

// The row of a control, or null when the table has none with that id.
const SpinEditRow* spinEditRow(int32_t id);
const CheckBoxRow* checkBoxRow(int32_t id);
const PopupRow* popupRow(int32_t id);
