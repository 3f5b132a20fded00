// The dialog manager's own behaviour: ranges, default handling of a person's input versus the
// plug-in's own notifications, the OK item, radio groups, popup entries and tracking.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "host/dialogs/dialog_manager.h"
#include "host/runtime/plugin_library.h"

namespace nql::host {
namespace {

// A modal dialog on the texture plug-in's empty frame, whose items a test makes and acts on.
struct DialogFixture : ::testing::Test {
    // The library must be declared before the manager: members are destroyed in reverse order, so
    // the manager goes first and its callback cannot be left pointing at a closed library.
    std::unique_ptr<PluginLibrary> library =
        PluginLibrary::open(std::string(NQL_BUILT_PLUGIN_DIR) + "/QP27_Weftblend.aip");
    // Whichever plug-in is asked about, the callback answers with this one library, so the
    // reference that run passes in does not affect which resources are used.
    DialogManager manager{[this](PluginRef) { return &library->resources(); }};

    // The manager calls drive while the dialog is open, so a test's actions run inside runModal
    // and have to close the dialog themselves through accept or cancel.
    struct Script : DialogDriver {
        std::function<void(DialogManager&, Dialog&)> actions;
        void drive(DialogManager& m, Dialog& d) override { actions(m, d); }
    } script;

    // The init callback and the track callback get no pointer to the fixture, so they reach it
    // through this static. run sets it before the dialog starts.
    static inline DialogFixture* current = nullptr;
    std::function<void(DialogRef)> build;
    static NqlResult init(DialogRef dialog) {
        current->build(dialog);
        return kNoError;
    }

    // All items share the same bounds, as these tests do not depend on layout. A failed creation
    // is reported but does not stop the test, which goes on with whatever reference was left in
    // made.
    ItemRef make(DialogRef dialog, int32_t id, const char* type, ItemNotifyProc notify = nullptr) {
        ItemRef made{};
        EXPECT_EQ(manager.createItem(dialog, id, type, {0, 0, 10, 10}, notify, &made), kNoError);
        return made;
    }

    // Runs the dialog: `items` makes the items, `actions` plays the user; the item that closed it.
    int32_t run(std::function<void(DialogRef)> items,
                std::function<void(DialogManager&, Dialog&)> actions) {
        // All of this must be in place before runModal, which calls init to build the items and
        // then the driver, and returns only when the dialog is over.
        current = this;
        build = std::move(items);
        script.actions = std::move(actions);
        manager.setDriver(&script);
        // Starts at a value that is neither the OK nor the Cancel item, so a result that was never
        // written cannot pass for a proper close.
        int32_t hit = -1;
        EXPECT_EQ(manager.runModal(PluginRef{1}, "Test", 16100, init, nullptr, &hit), kNoError);
        return hit;
    }
};

// Each bound acts as it arrives: 250 satisfies the minimum of 2 and stays, then drops to 200 when
// the maximum is set. Once both are known, -5 is raised to 2.
TEST_F(DialogFixture, SpinEditKeepsAValueSetBeforeItsRangeUntilTheRangeArrives) {
    run(
        [&](DialogRef dialog) {
            DialogItem* spin = manager.item(make(dialog, 8, kSpinEditType));
            spin->number.set(250);
            EXPECT_EQ(spin->number.value, 250);
            spin->number.setMinimum(2);
            EXPECT_EQ(spin->number.value, 250);
            spin->number.setMaximum(200);
            EXPECT_EQ(spin->number.value, 200);
            spin->number.set(-5);
            EXPECT_EQ(spin->number.value, 2);
            // NaN compares false with both bounds, so plain comparisons would let it through; the
            // field must still hold 2 afterwards.
            spin->number.set(std::nan(""));
            EXPECT_EQ(spin->number.value, 2);
        },
        [](DialogManager& m, Dialog& d) { m.accept(d); });
}

TEST_F(DialogFixture, DefaultHandlingCommitsAPersonsInputButNotThePluginsOwnNotification) {
    // Declared outside both lambdas because the first fills them in while the dialog is built and
    // the second uses them while it is driven.
    ItemRef box{}, popup{}, spin{};
    run(
        [&](DialogRef dialog) {
            box = make(dialog, 3, kTextCheckBoxType);
            popup = make(dialog, 80, kPopupListType);
            spin = make(dialog, 12, kSpinEditType);
            EntryRef entry{};
            // Each index equals the number of entries so far, so this appends. The popup ends with
            // entries 0 to 2.
            for (int i = 0; i < 3; ++i) manager.insertEntry(manager.item(popup)->list, i, &entry);
        },
        [&](DialogManager& m, Dialog& d) {
            EXPECT_EQ(m.sendNotify(box, kUserChangedNotifier), kNoError);
            EXPECT_FALSE(m.item(box)->state);  // opening on a check box must not flip it
            m.click(box);
            EXPECT_TRUE(m.item(box)->state);
            m.choose(popup, 2);
            EXPECT_EQ(m.item(popup)->selected, 2u);
            // 3 is the first index past the end and 9 lies well beyond it; both must leave entry 2
            // chosen.
            for (const size_t past : {3u, 9u}) {  // no such entry: nothing changes
                m.choose(popup, past);
                EXPECT_EQ(m.item(popup)->selected, 2u) << past;
            }
            // No range was set on this field, so 42.5 is neither clamped nor rounded.
            m.type(spin, 42.5);
            EXPECT_EQ(m.item(spin)->number.value, 42.5);
            m.accept(d);
        });
}

TEST_F(DialogFixture, DisabledOkStillClosesWithOneAndCancelWithTwo) {
    for (bool cancel : {false, true}) {
        const int32_t hit = run(
            [&](DialogRef dialog) {
                // OK is disabled before the driver starts, yet accept must still report it as the
                // item that closed the dialog.
                manager.item(make(dialog, kOkItemId, kTextPushButtonType))->enabled = false;
                make(dialog, kCancelItemId, kTextPushButtonType);
            },
            [&](DialogManager& m, Dialog& d) { cancel ? m.cancel(d) : m.accept(d); });
        EXPECT_EQ(hit, cancel ? kCancelItemId : kOkItemId);
    }
}

TEST_F(DialogFixture, LookUpByIdFindsTheFirstOfItemsSharingIt) {
    run(
        [&](DialogRef dialog) {
            const ItemRef first = make(dialog, 70, kTextPushButtonType);
            make(dialog, 70, kTextPushButtonType);
            EXPECT_EQ(manager.itemById(dialog, 70), first);
            // An id that no item has gives the reference 0, not an error.
            EXPECT_EQ(manager.itemById(dialog, 71).id, 0u);
            ItemRef none{};
            // A type name the manager does not know is refused with an error code.
            EXPECT_EQ(manager.createItem(dialog, 5, "ADM Wobble Type", {}, nullptr, &none),
                      kBadParameterCode);
        },
        [](DialogManager& m, Dialog& d) { m.accept(d); });
}

TEST_F(DialogFixture, RadioButtonsMadeOneAfterAnotherAreOneGroup) {
    std::vector<ItemRef> radios;
    run(
        [&](DialogRef dialog) {
            // Four buttons in a row form one group. The static text made after them ends it, so
            // the fifth button, at index 4, stands alone.
            for (int i = 0; i < 4; ++i)
                radios.push_back(make(dialog, 180 + i, kTextRadioButtonType));
            make(dialog, 99, kTextStaticType);
            radios.push_back(make(dialog, 190, kTextRadioButtonType));  // a group of its own
        },
        [&](DialogManager& m, Dialog& d) {
            // Clicking index 4 sets only that button. Index 1 is then set, and index 3 clears it
            // again as they share a group, while index 4 stays on.
            m.click(radios[4]);
            m.click(radios[1]);
            m.click(radios[3]);
            std::vector<bool> states;
            for (ItemRef radio : radios) states.push_back(m.item(radio)->state);
            EXPECT_EQ(states, (std::vector<bool>{false, false, false, true, true}));
            m.accept(d);
        });
}

TEST_F(DialogFixture, InsertingBeforeTheSelectedEntryKeepsItSelected) {
    run(
        [&](DialogRef dialog) {
            DialogItem* popup = manager.item(make(dialog, 87, kPopupListType));
            EntryRef a{}, b{};
            manager.insertEntry(popup->list, 0, &a);
            popup->selected = 0;
            // The new entry b takes index 0 and pushes a to index 1, so the selected index must
            // move from 0 to 1 to stay on a.
            manager.insertEntry(popup->list, 0, &b);
            ASSERT_EQ(popup->selected, 1u);
            EXPECT_EQ(popup->entries[1].ref, a);
            EntryRef none{};
            // With two entries in the list, position 5 lies beyond the end and is refused.
            EXPECT_EQ(manager.insertEntry(popup->list, 5, &none), kBadParameterCode);
        },
        [](DialogManager& m, Dialog& d) { m.accept(d); });
}

TEST_F(DialogFixture, TrackingShowsThePointOnlyWhileItLasts) {
    ItemRef pick{};
    run([&](DialogRef dialog) { pick = make(dialog, 140, kPicturePushButtonType); },
        [&](DialogManager& m, Dialog& d) {
            // The lambda captures nothing, so it finds the manager through the fixture's static
            // pointer.
            m.item(pick)->trackProc = [](ItemRef, TrackerRef) -> int32_t {
                const Tracking* now = current->manager.tracking(TrackerRef{0});
                EXPECT_NE(now, nullptr);
                // An ASSERT cannot be used here, since it returns without a value and this lambda
                // returns an int32_t. The EXPECT lets the code run on, so the null check guards
                // the reads.
                if (now != nullptr) {
                    EXPECT_EQ(now->h, 100);
                    EXPECT_EQ(now->v, -50);
                    EXPECT_EQ(now->modifiers, kTrackMouseDown);
                }
                return 1;
            };
            m.track(pick, 100, -50, kTrackMouseDown);
            // The same reference that gave the point inside the callback gives null once track has
            // returned.
            EXPECT_EQ(m.tracking(TrackerRef{0}), nullptr);
            m.accept(d);
        });
}

TEST_F(DialogFixture, ADialogLeftOpenByItsDriverIsCancelled) {
    // The driver returns without calling accept or cancel. That counts as a cancel, but not as a
    // driver failure.
    EXPECT_EQ(run([](DialogRef) {}, [](DialogManager&, Dialog&) {}), kCancelItemId);
    EXPECT_FALSE(manager.driverFailure());
}

TEST_F(DialogFixture, ADriverThatFailsCancelsTheDialogWhichIsUnregisteredWithItsItems) {
    DialogRef made{};
    ItemRef item{};
    const int32_t hit = run(
        [&](DialogRef dialog) {
            made = dialog;
            item = make(dialog, 5, kSpinEditType);
        },
        [](DialogManager&, Dialog&) { throw std::runtime_error("the page went away"); });
    // The exception does not leave runModal: run has already checked that it returned kNoError,
    // and the dialog ends as cancelled.
    EXPECT_EQ(hit, kCancelItemId);
    ASSERT_TRUE(manager.driverFailure());
    EXPECT_EQ(*manager.driverFailure(), "the page went away");
    // Both references were valid while the dialog was open. Afterwards they must look up as null,
    // so a kept reference cannot reach a dead dialog or item.
    EXPECT_EQ(manager.dialog(made), nullptr);
    EXPECT_EQ(manager.item(item), nullptr);
    EXPECT_EQ(manager.activeDialog(), nullptr);
    // The next dialog starts without the old failure.
    EXPECT_EQ(run([](DialogRef) {}, [](DialogManager& m, Dialog& d) { m.accept(d); }), kOkItemId);
    EXPECT_FALSE(manager.driverFailure());
}

}  // namespace
}  // namespace nql::host
