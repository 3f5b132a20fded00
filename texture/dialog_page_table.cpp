// The texture dialog's six pages: their buttons and captions, and the controls each shows.
#include "texture/dialog_tables.h"

namespace {

// A group mixes every kind of control on its page: spin edits, captions, a check box, a popup and
// pick buttons. An id should stand in one group only, because pageOfControl stops at the first
// match.
constexpr int32_t kLines1Group[] = {8,   11,  12,  13, 14,  19,  20,  18,  55,  99,  101, 103,
                                    105, 114, 112, 85, 140, 141, 142, 143, 144, 145, 146};
constexpr int32_t kLines2Group[] = {24,  27,  28,  29, 30,  34,  56,  100, 102, 104, 35, 36,
                                    106, 115, 113, 86, 147, 148, 149, 150, 151, 152, 153};
constexpr int32_t kSizeGroup[] = {4, 5, 6, 7, 23, 95, 118, 82};
constexpr int32_t kTweakGroup[] = {15, 31, 16,  32,  17,  33,  9,   25,  10,  26, 21, 37,
                                   22, 38, 107, 108, 109, 110, 111, 116, 117, 44, 45, 119};
constexpr int32_t kComboGroup[] = {80, 81, 83, 84, 88, 89, 90, 40, 41, 42, 43};
constexpr int32_t kSettingsGroup[] = {50, 59, 51, 60, 54, 63, 53, 62, 52, 61, 57, 58};

// Indexed by page number less 1, so the order must match the numbers in kPages.
constexpr std::span<const int32_t> kGroups[6] = {kLines1Group, kLines2Group, kSizeGroup,
                                                 kTweakGroup,  kComboGroup,  kSettingsGroup};

}  // namespace

// The last value is the control that refreshActivePage notifies, so it must be on that page.
const PageRow kPages[6] = {
    {1, 125, {10, 5, 60, 35}, 131, {16, 40, 79, 55}, "Lines 1", 8},
    {2, 126, {80, 5, 130, 35}, 132, {84, 40, 149, 55}, "Lines 2", 24},
    {3, 127, {150, 5, 200, 35}, 133, {160, 40, 219, 55}, "Size", 4},
    {4, 128, {220, 5, 270, 35}, 134, {222, 40, 289, 55}, "Tweak", 15},
    {5, 129, {290, 5, 340, 35}, 135, {290, 40, 359, 55}, "Combo", 80},
    {6, 130, {360, 5, 410, 35}, 136, {360, 40, 430, 55}, "Settings", 50},
};

// A page outside 1 to 6 gives an empty span, so loops over it do nothing.
std::span<const int32_t> pageGroup(int32_t page) {
    if (page < 1 || page > 6) return {};
    return kGroups[page - 1];
}

// Returns 0 for a control that is in no group.
int32_t pageOfControl(int32_t id) {
    for (int32_t page = 1; page <= 6; ++page) {
        for (int32_t member : pageGroup(page)) {
            if (member == id) return page;
        }
    }
    return 0;
}

const PageRow& pageRow(int32_t activePage) {
    if (activePage < 1 || activePage > 6) return kPages[0];
    return kPages[activePage - 1];
}
