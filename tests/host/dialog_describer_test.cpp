// The describer keeps each item's text, label and name between descriptions: after any change
// to the dialog its text must still be what a fresh description says, whether the change was a
// value (the item alone is described again) or the layout the labels and names are read from;
// and the items it lists as changed bring the description before the change up to date.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "host/dialogs/dialog_description.h"
#include "tests/host/dialog_items.h"

namespace nql::host {
namespace {

struct Change {
    const char* what;
    std::function<void(std::deque<DialogItem>&)> make;
};

DialogItem& itemWithId(std::deque<DialogItem>& store, int32_t id) {
    for (DialogItem& item : store) {
        if (item.id == id) return item;
    }
    throw std::out_of_range("no item " + std::to_string(id));
}

TEST(DialogDescriber, AfterEveryChangeSaysWhatAFreshDescriptionSays) {
    DialogItems dialog;
    std::deque<DialogItem>& store = dialog.store;
    std::vector<DialogItem*>& items = dialog.items;
    dialog.add(99, kTextStaticType, {10, 60, 148, 80}, "Lines");
    dialog.add(8, kSpinEditType, {180, 60, 240, 80}).precision = 0;
    dialog.add(105, kTextStaticType, {10, 82, 148, 102}, "Origin");
    dialog.add(13, kSpinEditType, {180, 82, 240, 102});
    dialog.add(14, kSpinEditType, {280, 82, 340, 102});
    dialog.add(3, kTextCheckBoxType, {440, 160, 520, 174}, "Preview");
    DialogItem* popup = &dialog.add(112, kPopupListType, {10, 270, 250, 290});
    popup->entries = {{{}, 0, " Effect - Average"}, {{}, 1, " Effect - Lines"}};
    popup->selected = 0;
    // Another page's row, on the same place as the first.
    dialog.add(100, kTextStaticType, {10, 60, 148, 80}, "Angle").visible = false;
    dialog.add(24, kSpinEditType, {180, 60, 240, 80}).visible = false;

    const std::vector<Change> changes = {
        {"a value", [](auto& s) { itemWithId(s, 8).number.set(40); }},
        {"a check box", [](auto& s) { itemWithId(s, 3).state = true; }},
        {"a popup's choice", [](auto& s) { itemWithId(s, 112).selected = 1; }},
        {"a disabled item", [](auto& s) { itemWithId(s, 13).enabled = false; }},
        {"a label's words", [](auto& s) { itemWithId(s, 105).text = "Centre"; }},
        {"a page switched",
         [](auto& s) {
             for (int32_t id : {99, 8}) itemWithId(s, id).visible = false;
             for (int32_t id : {100, 24}) itemWithId(s, id).visible = true;
         }},
        {"an item moved off its row",
         [](auto& s) {
             itemWithId(s, 14).bounds = {280, 200, 340, 220};
         }},
        {"a popup's entries",
         [](auto& s) {
             itemWithId(s, 112).entries = {{{}, 0, " Stops - first"}, {{}, 1, " Stops - last"}};
         }},
        {"nothing", [](auto&) {}},
    };
    DialogDescriber describer;
    nlohmann::json held = nlohmann::json::parse(describer.describe(items));
    ASSERT_EQ(held, describeItems(items));
    for (const Change& change : changes) {
        const uint64_t before = describer.version();
        change.make(store);
        EXPECT_EQ(nlohmann::json::parse(describer.describe(items)), describeItems(items))
            << "after " << change.what;
        const std::optional<std::string> changed = describer.changedSince(before);
        ASSERT_TRUE(changed) << change.what;
        for (const auto& entry : nlohmann::json::parse(*changed)) {
            held[entry["index"].get<size_t>()] = entry["item"];
        }
        EXPECT_EQ(held, describeItems(items)) << "brought up to date after " << change.what;
        EXPECT_EQ(describer.version() == before, std::string(change.what) == "nothing");
    }
    // An item taken out of the dialog is no longer described, and the changes since an earlier
    // number of items cannot be told.
    const uint64_t before = describer.version();
    items.pop_back();
    EXPECT_EQ(nlohmann::json::parse(describer.describe(items)), describeItems(items));
    EXPECT_FALSE(describer.changedSince(before));
    EXPECT_FALSE(describer.changedSince(describer.version() + 1));
    EXPECT_EQ(describer.changedSince(describer.version()), "[]");
}

}  // namespace
}  // namespace nql::host
