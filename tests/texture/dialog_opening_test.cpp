// The texture dialog as it opens: its size and place, the controls in the order they are made,
// the page the block names with its caption highlighted, the first preview, and stored values
// shown as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "tests/texture/dialog_user.h"

namespace nql::testing {
namespace {

const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// The right-hand column, the page buttons and their captions: shown on every page.
const std::vector<int32_t> kAlwaysShown = {39,  87,  1,   2,   70,  71,  72,  3,   125, 126,
                                           127, 128, 129, 130, 131, 132, 133, 134, 135, 136};
// Ids of each page's own controls, at index page minus 1. The groups hold 23, 23, 8, 24, 11 and 12
// ids, 101 together; with the 20 above that makes the 121 controls the creation test counts. A new
// control has to be added here or above, and in that test's list. Order inside a group is free,
// because both sides are sorted before comparing.
const std::vector<int32_t> kPageGroups[6] = {
    {8,   11,  12,  13, 14,  19,  20,  18,  55,  99,  101, 103,
     105, 114, 112, 85, 140, 141, 142, 143, 144, 145, 146},
    {24,  27,  28,  29, 30,  34,  56,  100, 102, 104, 35, 36,
     106, 115, 113, 86, 147, 148, 149, 150, 151, 152, 153},
    {4, 5, 6, 7, 23, 95, 118, 82},
    {15, 31, 16,  32,  17,  33,  9,   25,  10,  26, 21, 37,
     22, 38, 107, 108, 109, 110, 111, 116, 117, 44, 45, 119},
    {80, 81, 83, 84, 88, 89, 90, 40, 41, 42, 43},
    {50, 59, 51, 60, 54, 63, 53, 62, 52, 61, 57, 58},
};

std::array<int32_t, 4> corners(const DialogRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

std::vector<int32_t> sorted(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Takes pages 1 to 6; the index is not checked. Page 3, for example, gives the 20 common ids plus
// its own 8. shownIds() lists controls in creation order, so callers sort that side too.
std::vector<int32_t> shownOnPage(int page) {
    std::vector<int32_t> ids = kAlwaysShown;
    ids.insert(ids.end(), kPageGroups[page - 1].begin(), kPageGroups[page - 1].end());
    return sorted(ids);
}

// The page captions' fonts, 131 to 136.
std::vector<int32_t> captionFonts(DialogUser& user) {
    std::vector<int32_t> fonts;
    for (int32_t id = 131; id <= 136; ++id) fonts.push_back(user.item(id).font);
    return fonts;
}

// Fonts in the order captionFonts() reads them, so page 4 puts the emphasised font at index 3, the
// caption with id 134. Comparing whole lists also catches a second caption left highlighted.
std::vector<int32_t> highlighted(int page) {
    std::vector<int32_t> fonts(6, kDefaultFont);
    fonts[page - 1] = kEmphasisedFont;
    return fonts;
}

TEST(DialogOpening, MakesEveryControlInItsOrderOfKinds) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    std::vector<std::pair<int32_t, std::string>> made;
    playDialog(rig, [&](DialogUser& user) {
        for (host::DialogItem* item : user.manager.items(user.dialog)) {
            made.emplace_back(item->id, item->type);
        }
    });

    std::vector<std::pair<int32_t, std::string>> expected;
    // Appends in call order, so the sequence of the calls below is itself part of the expectation:
    // moving one changes the creation order the test demands.
    auto add = [&](const char* type, std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) expected.emplace_back(id, type);
    };
    add(kSpinEditType,
        {8,  11, 12, 13, 14, 19, 20, 18, 39, 24, 27, 28, 29, 30, 35, 36, 34, 15, 31, 16, 32,
         17, 33, 9,  25, 10, 26, 21, 37, 22, 38, 44, 45, 4,  5,  6,  7,  23, 40, 41, 42, 43});
    add(kTextStaticType, {99,  101, 103, 105, 114, 112, 100, 102, 104, 106, 115,
                          113, 107, 108, 109, 110, 111, 116, 117, 119, 95,  118});
    add(kPopupListType, {87, 85, 86, 82, 80, 81, 83, 84, 88, 89, 90});
    add(kTextPushButtonType, {1, 2, 70, 71, 72});
    add(kTextCheckBoxType, {3, 55, 56, 50, 59, 51, 60, 54, 63, 52, 61, 53, 62, 57, 58});
    add(kPicturePushButtonType,
        {140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153});
    add(kPicturePushButtonType, {125, 126, 127, 128, 129, 130});
    add(kTextStaticType, {131, 132, 133, 134, 135, 136});
    // 42 spin edits, 22 texts, 11 popups, 5 push buttons, 15 check boxes, 14 + 6 picture buttons
    // and 6 captions.
    EXPECT_EQ(made.size(), 121u);
    EXPECT_EQ(made, expected);
}

TEST(DialogOpening, FirstOpeningShowsPageOneWithItsCaptionHighlightedAndAPreviewBuilt) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    // A copy, not a reference, so it still holds the values from before the dialog when they are
    // compared at the end.
    const TextureParams defaults = rig.params();
    const int redrawsBefore = rig.session.redrawCount();
    playDialog(rig, [&](DialogUser& user) {
        const host::Dialog& dialog = user.dialog;
        EXPECT_EQ(dialog.bounds.right - dialog.bounds.left, 530);
        EXPECT_EQ(dialog.bounds.bottom - dialog.bounds.top, 320);
        EXPECT_EQ(sorted(user.shownIds()), shownOnPage(1));
        EXPECT_EQ(captionFonts(user), highlighted(1));

        // Before the user touches anything.
        EXPECT_EQ(rig.document().artCount(), 1u);
        EXPECT_EQ(rig.session.redrawCount(), redrawsBefore + 1);
        EXPECT_EQ(user.params().previewBuilt, 1);
        EXPECT_EQ(user.params().finalRun, 0);
        EXPECT_EQ(user.params().activePage, 1);

        // OK starts disabled, and so do the overlay spin edits while no overlay is chosen.
        EXPECT_FALSE(user.item(kOkItemId).enabled);
        for (int32_t id : {40, 41, 42, 43}) EXPECT_FALSE(user.item(id).enabled) << id;

        // The defaults as the controls show them.
        EXPECT_EQ(user.item(8).number.value, 6);
        EXPECT_EQ(user.item(27).number.value, 90);
        EXPECT_EQ(user.item(4).number.value, 600);
        EXPECT_EQ(user.item(5).number.value, 600);
        EXPECT_EQ(user.selectedText(80), " Multiply (blend of gradient 1 2)");
        EXPECT_EQ(user.selectedText(88), " No randomized fill applied");
        EXPECT_EQ(user.selectedText(87), " Reset");
        EXPECT_TRUE(user.item(3).state);
    });

    // The opening read-back changed no setting.
    TextureParams settled = rig.params();
    // These fields, and the five words copied after them, may differ once the dialog has run, so
    // they are set back to their defaults first. activePage is not among them and must come back
    // at its default.
    settled.lastGradient = defaults.lastGradient;
    settled.previewBuilt = defaults.previewBuilt;
    settled.finalRun = defaults.finalRun;
    // Copies 20 bytes from dialogLeft on, so this relies on the five int32_t fields from there
    // being adjacent in the block.
    std::memcpy(&settled.dialogLeft, &defaults.dialogLeft, 5 * sizeof(int32_t));
    EXPECT_EQ(std::memcmp(&settled, &defaults, sizeof settled), 0);
}

TEST(DialogOpening, OpensOnThePageTheBlockNamesAndTakesAnyOtherValueForPageOne) {
    struct Case {
        int32_t stored;
        int32_t shown;
    };
    // 0 and 7 lie just outside pages 1 to 6 and both open page 1; 2, 4 and 6 open as stored.
    for (const Case& c : {Case{4, 4}, Case{0, 1}, Case{7, 1}, Case{2, 2}, Case{6, 6}}) {
        SCOPED_TRACE(c.stored);
        TextureSession rig(doc::ColorModel::gray, kSource);
        rig.params().activePage = c.stored;
        rig.params().randomAngle1 = 1;  // the first control of page 6, a check box
        playDialog(rig, [&](DialogUser& user) {
            EXPECT_EQ(sorted(user.shownIds()), shownOnPage(c.shown));
            EXPECT_EQ(captionFonts(user), highlighted(c.shown));
            // The block itself is corrected too: a stored 7 reads 1 while the dialog is open.
            EXPECT_EQ(user.params().activePage, c.shown);
            // Notifying the page's first control carries no click: the box stays on.
            EXPECT_TRUE(user.item(50).state);
            EXPECT_EQ(rig.document().artCount(), 1u);  // the preview of the refresh
        });
        // Read after OK, so neither opening nor closing may clear the box, even when page 6 was
        // not the one shown.
        EXPECT_EQ(rig.params().randomAngle1, 1);
    }
}

TEST(DialogOpening, ComesBackAtTheMovedPlaceAlwaysAtItsOwnSize) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    host::ItemRect first{};
    ASSERT_EQ(playDialog(rig,
                         [&](DialogUser& user) {
                             first = user.dialog.bounds;
                             user.dialog.bounds = {300, 200, 900, 700};  // moved and stretched
                         }),
              kNoError);
    EXPECT_EQ(first.right - first.left, 530);
    const TextureParams& p = rig.params();
    // The block keeps the stretched rectangle as it was, 600 by 500; the size is put right only on
    // the next opening.
    EXPECT_EQ(p.dialogBoundsValid, 1);
    EXPECT_EQ((std::array{p.dialogLeft, p.dialogTop, p.dialogRight, p.dialogBottom}),
              (std::array{300, 200, 900, 700}));

    host::ItemRect second{};
    playDialog(rig, [&](DialogUser& user) { second = user.dialog.bounds; });
    // Left and top come from the block, the size from the dialog: 300 + 530 = 830 and 200 + 320 =
    // 520.
    EXPECT_EQ(corners(second), (std::array{300, 200, 830, 520}));
}

TEST(DialogOpening, ShowsStoredPopupEntriesAndValuesAsTheyAre) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    p.blendMode = 16;
    // 17 shows the same text as the default does, yet has to survive OK as 17 below, so the shown
    // entry must not be written back over it.
    p.fillOverlay = 17;
    p.gradientType2 = 0;
    p.preset = 12;
    // Values at the ends of their ranges; the view zoom gets its range before its value.
    p.lines1 = 200;
    p.midpoint1 = 13;
    p.fadeCenter2 = -1;
    p.offsetX = -5000;
    p.viewZoom = 500;
    p.preview = 0;
    // p is a reference into the rig, so the expected values need a copy of their own.
    const TextureParams stored = p;
    playDialog(rig, [&](DialogUser& user) {
        EXPECT_EQ(user.selectedText(80), " Randomised");
        EXPECT_EQ(user.selectedText(88), " No randomized fill applied");
        EXPECT_EQ(user.selectedText(86), " As is - 2");
        EXPECT_EQ(user.selectedText(87), " Zoom 10");
        EXPECT_EQ(user.item(8).number.value, 200);
        EXPECT_FLOAT_EQ(user.item(15).number.value, 13);
        EXPECT_FLOAT_EQ(user.item(45).number.value, -1);
        EXPECT_FLOAT_EQ(user.item(6).number.value, -5000);
        EXPECT_FLOAT_EQ(user.item(39).number.value, 500);
        EXPECT_EQ(user.item(39).precision, 2);
    });
    // After OK the block must still hold what was stored, with the extremes unclamped. preset and
    // gradientType2 are checked only by the text shown.
    const TextureParams& kept = rig.params();
    EXPECT_EQ(kept.blendMode, 16);
    EXPECT_EQ(kept.fillOverlay, 17);
    EXPECT_EQ(kept.lines1, stored.lines1);
    EXPECT_EQ(kept.midpoint1, stored.midpoint1);
    EXPECT_EQ(kept.fadeCenter2, stored.fadeCenter2);
    EXPECT_EQ(kept.offsetX, stored.offsetX);
    EXPECT_EQ(kept.viewZoom, stored.viewZoom);
}

}  // namespace
}  // namespace nql::testing
