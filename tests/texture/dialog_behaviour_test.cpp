// What the texture dialog does while it is open: the overlay spin edits follow their popups, a
// page switch changes only the page, the view zoom field zooms the first view, "Preview" off
// leaves the last preview to OK or Cancel, "Shuffle" rebuilds with new draws, a failing preview
// is not reported.
#include <gtest/gtest.h>

#include <cstring>

#include "host/runtime/filter_call.h"
#include "tests/texture/dialog_user.h"

namespace nql::testing {
namespace {

// Plays a person's actions in the open dialog and compares the state before and after each. The
// parameter block shows what was stored, the document what was built, and the redraw and random
// draw counts reveal a rebuild even where its result would look the same. Preview is on unless a
// test clears it before opening, so the dialog normally starts with one shape already in the
// document. What must survive OK or Cancel is checked after the dialog has closed.
const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// Items 40 and 41 belong to the first overlay (popup 89), 42 and 43 to the second (popup 90); the
// results keep that order.
std::vector<bool> overlaySpinEditsEnabled(DialogUser& user) {
    std::vector<bool> enabled;
    for (int32_t id : {40, 41, 42, 43}) enabled.push_back(user.item(id).enabled);
    return enabled;
}

TEST(OverlaySpinEdits, AreEnabledExactlyWhileTheirOverlayPopupNamesAnOverlay) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.params().preview = 0;
    playDialog(rig, [&](DialogUser& user) {
        EXPECT_EQ(overlaySpinEditsEnabled(user), (std::vector{false, false, false, false}));
        user.choose(89, 3);  // " Gray"
        EXPECT_EQ(overlaySpinEditsEnabled(user), (std::vector{true, true, false, false}));
        user.choose(90, 21);  // " NegativeStop2"
        EXPECT_EQ(overlaySpinEditsEnabled(user), (std::vector{true, true, true, true}));
        user.choose(89, 0);  // " 1 - No overlay"
        // Only the first pair goes off: each popup governs its own two fields.
        EXPECT_EQ(overlaySpinEditsEnabled(user), (std::vector{false, false, true, true}));
        // The page that shows them makes no difference.
        user.click(129);
        // The first popup already stands at 0, so clearing the second turns off all four.
        user.choose(90, 0);
        EXPECT_EQ(overlaySpinEditsEnabled(user), (std::vector{false, false, false, false}));
    });
}

TEST(PageSwitch, ChangesOnlyTheActivePageAndBuildsNothing) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(rig, [&](DialogUser& user) {
        // No page repeats the one before it, so each click after the first is a real switch.
        for (int32_t page : {5, 3, 6, 1}) {
            SCOPED_TRACE(page);
            // Copies, not references: the click below changes the live block, and a reference
            // would compare it with itself.
            const TextureParams before = user.params();
            const doc::Document document = rig.document();
            const int redraws = rig.session.redrawCount();
            const uint64_t draws = rig.random().drawCount();

            // Page 5, for example, has its button at 129, its label at 135 and its first control
            // at 80.
            user.click(124 + page);
            EXPECT_EQ(user.params().activePage, page);
            EXPECT_EQ(user.item(130 + page).font, kEmphasisedFont);
            const int32_t firstControls[] = {8, 24, 4, 15, 80, 50};
            for (int32_t shown = 1; shown <= 6; ++shown) {
                EXPECT_EQ(user.item(firstControls[shown - 1]).visible, shown == page) << shown;
            }
            // With the page put back, the byte comparison covers the whole block, including fields
            // added to it later.
            TextureParams after = user.params();
            after.activePage = before.activePage;
            EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
            EXPECT_TRUE(sameContent(rig.document(), document));
            // Equal content alone would not rule out a rebuild that gave the same result; the two
            // counts do.
            EXPECT_EQ(rig.session.redrawCount(), redraws);
            EXPECT_EQ(rig.random().drawCount(), draws);
        }
    });
}

TEST(ViewZoom, ZoomsTheFirstViewByAHundredthOfTheFieldAndBuildsNothing) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(rig, [&](DialogUser& user) {
        const int redraws = rig.session.redrawCount();
        user.type(39, 250);
        EXPECT_EQ(user.params().viewZoom, 250);
        EXPECT_EQ(rig.session.redrawCount(), redraws);
    });
    // Read after the dialog has closed, so the zoom has to outlast it: 250 / 100 = 2.5.
    const doc::ViewHandle view = *rig.document().viewAt(0);
    EXPECT_FLOAT_EQ(*rig.document().viewZoom(view), 2.5f);
    EXPECT_EQ(rig.params().viewZoom, 250);
}

TEST(PreviewOff, LeavesTheLastPreviewForOkToRebuildOnce) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.params();
    // Lives outside the callback because it is compared after OK, when the dialog is gone.
    uint64_t drawsInDialog = 0;
    PlayingDriver driver([&](DialogUser& user) {
        ASSERT_EQ(rig.document().artCount(), 1u);
        const doc::Document previewed = rig.document();
        const int redraws = rig.session.redrawCount();
        user.check(3, false);
        user.type(8, 10);
        // The standing preview no longer matches the settings, which tells OK that it has to build
        // again.
        EXPECT_EQ(user.params().previewBuilt, 0);
        EXPECT_EQ(user.params().lines1, 10);
        EXPECT_TRUE(sameContent(rig.document(), previewed));  // still there, not rebuilt
        EXPECT_EQ(rig.session.redrawCount(), redraws);
        drawsInDialog = rig.random().drawCount();
    });
    rig.session.setDialogDriver(&driver);
    // Runs the whole filter call, dialog and then "AI Go", so that the build after OK can be seen
    // too.
    const host::FilterCallResult call = host::runFilterCall(rig.session, *rig.filter);
    // The driver is destroyed before the session, which was declared earlier, so the session must
    // not keep pointing to it.
    rig.session.setDialogDriver(nullptr);
    ASSERT_TRUE(call.accepted());
    EXPECT_GT(rig.random().drawCount(), drawsInDialog);  // "AI Go" built
    EXPECT_EQ(rig.document().artCount(), 1u);            // after taking the preview back
    // The source and the two line gradients; if the preview's pair had stayed there would be five.
    EXPECT_EQ(rig.document().gradientCount(), 3u);
}

TEST(PreviewOff, LeavesTheLastPreviewForCancelToTakeBack) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    const TextureParams before = rig.params();
    EXPECT_EQ(playDialog(
                  rig,
                  [&](DialogUser& user) {
                      user.check(3, false);
                      user.type(8, 10);
                      EXPECT_EQ(rig.document().artCount(), 1u);
                  },
                  true),
              kStopCode);
    EXPECT_EQ(rig.document().artCount(), 0u);
    EXPECT_EQ(rig.document().gradientCount(), 1u);
    // Cancel also undoes the typed line count and the cleared Preview flag.
    EXPECT_EQ(std::memcmp(&rig.params(), &before, sizeof before), 0);
}

TEST(Shuffle, RebuildsTheSameSettingsWithNewDraws) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    // A fixed seed gives the same draws on every run, so the inequalities below cannot fail by
    // chance.
    rig.random().reseed(7);
    playDialog(rig, [&](DialogUser& user) {
        user.type(18, 100);  // stop jitter: the line gradient draws its colours
        const TextureParams settings = user.params();
        // Copied, because the next preview replaces this gradient; each later read looks it up
        // again through the shape.
        const std::vector<doc::GradientStop> opened = rig.gradientOf(rig.gradient1Field()).stops;

        user.click("Shuffle");
        const std::vector<doc::GradientStop> first = rig.gradientOf(rig.gradient1Field()).stops;
        user.click("Shuffle");
        const std::vector<doc::GradientStop> second = rig.gradientOf(rig.gradient1Field()).stops;
        EXPECT_NE(first, opened);
        EXPECT_NE(second, first);
        EXPECT_EQ(std::memcmp(&user.params(), &settings, sizeof settings), 0);
        EXPECT_EQ(rig.document().artCount(), 1u);  // each preview replaces the one before
    });
}

TEST(Shuffle, WithPreviewOffChangesNothing) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.params().preview = 0;
    playDialog(rig, [&](DialogUser& user) {
        const TextureParams settings = user.params();
        // Taken after opening, so the comparison covers the click alone.
        const uint64_t draws = rig.random().drawCount();
        user.click("Shuffle");
        EXPECT_EQ(rig.random().drawCount(), draws);
        EXPECT_EQ(rig.document().artCount(), 0u);
        EXPECT_EQ(std::memcmp(&user.params(), &settings, sizeof settings), 0);
    });
}

TEST(PreviewFailure, IsNotReportedAndKeepsTheValuesReadBack) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    EXPECT_EQ(playDialog(rig,
                         [&](DialogUser& user) {
                             // Armed once the dialog is open, so the opening preview succeeds and
                             // the rebuild after the edit is the one that fails.
                             rig.session.faults().arm("AI Gradient Suite.newGradient",
                                                      kBadParameterCode);
                             user.type(8, 12);
                             // The earlier preview was taken back before the new gradient failed,
                             // which leaves only the source.
                             EXPECT_EQ(rig.document().gradientCount(), 1u);  // it did fail
                             EXPECT_TRUE(user.dialog.open);
                             // The edit is stored before the rebuild is tried, so the failure does
                             // not lose it.
                             EXPECT_EQ(user.params().lines1, 12);
                             // Disarmed before the dialog is accepted, to keep the fault out of
                             // what follows.
                             rig.session.faults().disarmAll();
                         }),
              kNoError);
    EXPECT_EQ(rig.errorsShown(), 0u);
    EXPECT_EQ(rig.params().lines1, 12);
}

}  // namespace
}  // namespace nql::testing
