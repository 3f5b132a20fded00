// The effects dialog's controls as tables: where each is, what it shows and which word of the
// parameter block it is bound to. Each table lists its rows in the order the dialog creates them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "effects/effects_params.h"
#include "shell/api/dialog_suites.h"

// A bound field is named by its byte offset in the block, so that one element of a per-channel
// array is bound like any other word.
#define EFFECTS_FIELD(name) static_cast<uint16_t>(offsetof(EffectsParams, name))

template <class Word>
Word& fieldAt(EffectsParams& params, uint16_t offset) {
    return *reinterpret_cast<Word*>(reinterpret_cast<unsigned char*>(&params) + offset);
}
template <class Word>
const Word& fieldAt(const EffectsParams& params, uint16_t offset) {
    return *reinterpret_cast<const Word*>(reinterpret_cast<const unsigned char*>(&params) + offset);
}

// A spin edit holds an int field (no decimals) or a float field (two decimals).
enum class SpinKind { integer, real };

struct SpinEditRow {
    int32_t id;
    DialogRect bounds;
    SpinKind kind;
    uint16_t field;
    float minimum, maximum;
};

// Check boxes and radio buttons: a flag field; captionless ones switch a row on and off.
struct FlagRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;  // null: no caption
    uint16_t field;
};

struct TextRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
};

// A popup list whose entry identifiers are their positions; the field holds the identifier.
struct PopupRow {
    int32_t id;
    DialogRect bounds;
    uint16_t field;
    std::span<const char* const> entries;
};

struct PushButtonRow {
    int32_t id;
    DialogRect bounds;
    const char* caption;
    ItemNotifyProc notify;  // null: the host's own handling
};

// What a pick button makes of the artwork point (x, y) under the pointer.
enum class PickValue {
    fifthOfX,       // x × 0.2
    midpointOfX,    // 13 − x × (−1/15)
    angleToCentre,  // degrees of the line from the point to the view's centre
    x,
    fifthOfY,  // y × 0.2
};

struct PickButtonRow {
    int32_t id;
    DialogRect bounds;
    int32_t spinEditId;  // the spin edit, and through it the field, that the pick sets
    PickValue value;
};

// One of the five pages: its picture button along the top, its caption under it and the value
// control whose notification refreshes the page.
struct PageRow {
    int32_t page;
    int32_t buttonId;
    DialogRect buttonBounds;
    int32_t captionId;
    DialogRect captionBounds;
    const char* caption;
    int32_t firstControlId;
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
    uint16_t flag;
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
extern const PickButtonRow kPickButtons[8];
extern const PushButtonRow kPushButtons[4];
extern const FlagRow kCheckBoxes[39];
extern const FlagRow kRadioButtons[4];
extern const PageRow kPages[5];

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
