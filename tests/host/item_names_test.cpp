// The names a person reads off a dialog: labels, a row's columns, buttons' texts, page captions,
// pick buttons, the presets popup; and the lookup that refuses an unknown or ambiguous name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "host/dialogs/item_names.h"
#include "tests/host/dialog_items.h"

namespace nql::host {
namespace {

using ::testing::HasSubstr;

void notify(ItemRef, NotifierRef) {}
int32_t track(ItemRef, TrackerRef) {
    return 0;
}

// A small dialog laid out as the plug-ins lay theirs out.
struct ItemNames : ::testing::Test, DialogItems {
    void SetUp() override {
        add(99, kTextStaticType, {10, 60, 148, 80}, "Lines (Gradient 1)");
        add(8, kSpinEditType, {180, 60, 240, 80});
        add(140, kPicturePushButtonType, {250, 60, 270, 80}).trackProc = track;
        add(105, kTextStaticType, {10, 82, 148, 102}, "Origin (p)");
        add(13, kSpinEditType, {180, 82, 240, 102});
        add(14, kSpinEditType, {280, 82, 340, 102});
        add(70, kTextPushButtonType, {440, 100, 520, 120}, "Tumble");
        add(125, kPicturePushButtonType, {10, 5, 60, 35}).notifyProc = notify;
        add(131, kTextStaticType, {16, 40, 79, 55}, "Tweak");
        DialogItem& presets = add(87, kPopupListType, {440, 180, 520, 200});
        presets.entries = {{{}, 0, " Reset"}, {{}, 1, " 20 grid"}};
        DialogItem& effect = add(112, kPopupListType, {10, 270, 250, 290});
        effect.entries = {{{}, 0, " Effect - Average"}, {{}, 1, " Effect - Lines"}};
        add(39, kSpinEditType, {460, 295, 520, 315});
        add(24, kSpinEditType, {180, 60, 240, 80}).visible = false;  // another page's
    }

    std::string nameOf(int32_t id) {
        for (const NamedItem& named : shownItemNames(items)) {
            if (named.item->id == id) return named.name;
        }
        return "(not named)";
    }
};

TEST_F(ItemNames, EveryShownItemHasTheNameItsDialogShows) {
    const struct {
        int32_t id;
        const char* name;
    } cases[] = {
        {8, "Lines (Gradient 1)"},  // its row label
        {13, "Origin (p) #1"},      // a row of two fields: each with its column
        {14, "Origin (p) #2"},
        {140, "Pick Lines (Gradient 1)"},  // a pick button after the field it picks for
        {70, "Tumble"},                    // a button's own text
        {125, "Tweak page"},               // a page button by its caption
        {87, "Presets"},                   // a popup of settings starting with Reset
        {112, "Effect"},                   // a popup whose entries carry its caption
        {39, "Spin edit 39"},              // nothing around it: its kind and id
        {24, "(not named)"},               // hidden: named once its page shows
        {99, "(not named)"},               // a static text is nothing to act on
    };
    for (const auto& c : cases) EXPECT_EQ(nameOf(c.id), c.name) << "item " << c.id;
}

TEST_F(ItemNames, ANameIsFoundIgnoringCaseAndBlanksAndAnUnknownOrSharedOneIsRefused) {
    EXPECT_EQ(findNamedItem(items, "  lines (GRADIENT 1) ").item->id, 8);
    EXPECT_EQ(findNamedItem(items, "origin (p) #2").item->id, 14);
    EXPECT_EQ(findNamedItem(items, "tweak page").item->id, 125);
    const NameLookup shared = findNamedItem(items, "Origin (p)");
    EXPECT_EQ(shared.item, nullptr);
    EXPECT_THAT(shared.failure, HasSubstr("'Origin (p) #1', 'Origin (p) #2'"));
    const NameLookup unknown = findNamedItem(items, "Lines (Gradient 3)");
    EXPECT_EQ(unknown.item, nullptr);
    EXPECT_THAT(unknown.failure, HasSubstr("no item named 'Lines (Gradient 3)'"));
}

}  // namespace
}  // namespace nql::host
