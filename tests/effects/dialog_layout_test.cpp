// The effects dialog as it opens: its size and place, its 136 controls in their order, the page
// and effect it shows, the values of the block in the controls and the first preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

// The document holds one selected path, so the opening has something to collect. The checks in the
// callback run while the dialog is still open; the last three run after useDialog has pressed OK.
TEST(EffectsDialogOpening, ShowsPageOneWithTheDefaultsAndPreviewsAtOnce) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(3)));
    // Taken before the dialog opens, like the handle below, because the first preview gives the
    // path a gradient of its own: the document then holds one more, and the fill's handle has
    // changed.
    const size_t gradients = s.document().gradientCount();
    const doc::GradientHandle original = s.fillOf(art).gradient;
    const NqlResult result = s.useDialog([&](DialogUser& u) {
        EXPECT_EQ(u.dialog.bounds.right - u.dialog.bounds.left, 490);
        EXPECT_EQ(u.dialog.bounds.bottom - u.dialog.bounds.top, 300);
        EXPECT_EQ(u.manager.items(u.dialog).size(), 136u);
        // Whole sets are compared, so a control of another page left visible fails as surely as a
        // missing one. The added ranges are what page 1 shows with the Average effect.
        EXPECT_EQ(u.visibleIds(),
                  alwaysShown() + idSet({{8, 9}, {66, 66}, {110, 110}, {125, 126}, {200, 201}}));
        EXPECT_EQ(u.value(8), 0);
        EXPECT_EQ(u.value(9), 50);
        EXPECT_TRUE(u.state(66));
        EXPECT_EQ(u.selected(110), 0);  // " Average - Default"
        EXPECT_EQ(u.selected(112), 0);  // " Effect - Average"
        EXPECT_EQ(u.selected(111), 0);
        EXPECT_EQ(u.selected(113), 0);
        EXPECT_TRUE(u.state(3));
        // The caption of the open page stands out by its font: 165 belongs to page 1, and 166 to
        // 169 belong to the four other pages.
        EXPECT_EQ(u.item(165).font, kEmphasisedFont);
        for (int32_t caption = 166; caption <= 169; ++caption) {
            EXPECT_EQ(u.item(caption).font, kDefaultFont) << caption;
        }
        EXPECT_FALSE(u.enabled(1));
        // The first preview ran inside the initialisation, on the selection it collected.
        EXPECT_EQ(s.session.redrawCount(), 1);
        EXPECT_EQ(s.document().gradientCount(), gradients + 1);
        EXPECT_FALSE(s.fillOf(art).gradient == original);
    });
    EXPECT_EQ(result, kNoError);  // the disabled OK still accepts
    // The preview stays marked as built after OK, since a later "AI Go" has to take it back before
    // it runs.
    EXPECT_EQ(s.params()->previewBuilt, 1);
    EXPECT_EQ(s.params()->finalRun, 0);
}

TEST(EffectsDialogOpening, CreatesTheControlsInTheirOrder) {
    EffectsSession s;
    std::vector<int32_t> ids;
    std::vector<std::string> randomisers;
    s.useDialog([&](DialogUser& u) {
        for (const host::DialogItem* item : u.manager.items(u.dialog)) {
            ids.push_back(item->id);
            // Collected in creation order, so the last check also ties each caption to its id: 106
            // is Shuffle and 107 is Tumble.
            if (item->id == 106 || item->id == 107) randomisers.push_back(item->text);
        }
    });
    // idRanges keeps the order written here, and vectors are compared, so wrong order, gaps and
    // duplicates all fail; a set would hide the first and the last. The groups add up to 42 spin
    // edits, 25 texts, 16 popups and buttons, 39 check boxes and 14 radio and page controls, 136
    // in all. A control added to the dialog needs its id here at its place of creation, and a new
    // total in the first test.
    std::vector<int32_t> expected = idRanges({// spin edits
                                              {21, 24},
                                              {44, 44},
                                              {25, 29},
                                              {30, 32},
                                              {34, 36},
                                              {37, 41},
                                              {42, 42},
                                              {4, 7},
                                              {10, 11},
                                              {12, 17},
                                              {18, 20},
                                              {43, 43},
                                              {8, 9},
                                              {33, 33},
                                              {45, 45},
                                              // texts
                                              {130, 136},
                                              {144, 144},
                                              {137, 142},
                                              {120, 129},
                                              {143, 143},
                                              // popups, pick buttons, push buttons
                                              {113, 113},
                                              {112, 112},
                                              {110, 111},
                                              {200, 207},
                                              {1, 2},
                                              {106, 107},
                                              // check boxes
                                              {3, 3},
                                              {66, 66},
                                              {85, 88},
                                              {55, 56},
                                              {59, 63},
                                              {57, 58},
                                              {98, 98},
                                              {69, 70},
                                              {75, 76},
                                              {71, 74},
                                              {77, 78},
                                              {89, 92},
                                              {94, 97},
                                              {93, 93},
                                              {64, 65},
                                              {67, 68},
                                              // radio buttons, page buttons, their captions
                                              {180, 183},
                                              {160, 169}});
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(randomisers, (std::vector<std::string>{"Shuffle", "Tumble"}));
}

TEST(EffectsDialogOpening, SpinEditsArePlainNumbersWithTwoDecimalsUnlessTheyCount) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        // For these the expected precision is -1, where the other spin edits have 2.
        const std::set<int32_t> counts = {18, 19, 30, 34};  // skip, create, lines, max stops
        int spinEdits = 0;
        for (const host::DialogItem* item : u.manager.items(u.dialog)) {
            if (item->type != kSpinEditType) continue;
            ++spinEdits;
            EXPECT_EQ(item->units, 0) << item->id;
            EXPECT_EQ(item->precision, counts.contains(item->id) ? -1 : 2) << item->id;
        }
        // Guards the loop above: without this count, a dialog with no item of the type would pass
        // unchecked.
        EXPECT_EQ(spinEdits, 42);
    });
}

// One value is shared by the four invert fields, 25 to 28, and one by the four replace fields, 37
// to 40. Exact comparison with the dialog's double works because 0, 100 and 255 have exact float
// forms.
struct ModelCase {
    doc::ColorModel model;
    float invertValue;
    float replaceValue;
};

class EffectsDialogColourModel : public ::testing::TestWithParam<ModelCase> {};

// The defaults are written on the first use, so each case needs a fresh session whose document is
// already in its model.
TEST_P(EffectsDialogColourModel, InvertAndReplaceShowTheModelsDefaults) {
    EffectsSession s(GetParam().model);
    s.useDialog([&](DialogUser& u) {
        for (int32_t id = 25; id <= 27; ++id) EXPECT_EQ(u.value(id), GetParam().invertValue) << id;
        // The fourth invert field is filled in like the other three, although its channel is
        // switched off in every model.
        EXPECT_EQ(u.value(28), GetParam().invertValue);
        EXPECT_FALSE(u.state(88));  // the fourth channel is off
        for (int32_t id = 37; id <= 40; ++id) EXPECT_EQ(u.value(id), GetParam().replaceValue) << id;
    });
}

// RGB uses 255 for both values, while gray and CMYK share a scale of 100 and replace with 0.
INSTANTIATE_TEST_SUITE_P(Models, EffectsDialogColourModel,
                         ::testing::Values(ModelCase{doc::ColorModel::rgb, 255, 255},
                                           ModelCase{doc::ColorModel::gray, 100, 0},
                                           ModelCase{doc::ColorModel::cmyk, 100, 0}));

// The rectangle set here is 520 - 30 = 490 wide and 340 - 40 = 300 high, the dialog's own size, so
// all four sides can come back unchanged. A rectangle of another size would keep only its left and
// top, as the next test shows.
TEST(EffectsDialogPlace, OkKeepsTheRectangleAndTheNextOpeningStartsThere) {
    EffectsSession s;
    ASSERT_EQ(s.useDialog([](DialogUser& u) {
        // Set while the dialog is still open: useDialog presses OK only after this callback
        // returns, so the accepted bounds are these.
        u.dialog.bounds = {30, 40, 520, 340};  // the user moved it
    }),
              kNoError);
    // Closes the filter call, so that the next useDialog begins a transaction of its own, as a
    // second use from the menu would.
    s.commit();
    const EffectsParams& p = *s.params();
    EXPECT_EQ(p.dialogBoundsValid, 1);
    EXPECT_EQ(p.dialogLeft, 30);
    EXPECT_EQ(p.dialogTop, 40);
    EXPECT_EQ(p.dialogRight, 520);
    EXPECT_EQ(p.dialogBottom, 340);

    // Filled inside the callback, because the dialog is within reach only while it is open.
    DialogRect opened{};
    s.useDialog([&](DialogUser& u) { opened = u.dialog.bounds; });
    EXPECT_EQ(opened.left, 30);
    EXPECT_EQ(opened.top, 40);
    EXPECT_EQ(opened.right, 520);
    EXPECT_EQ(opened.bottom, 340);
}

TEST(EffectsDialogPlace, ASavedRectangleGivesThePlaceAndTheDialogKeepsItsSize) {
    EffectsSession s;
    // Accepted only to get a parameter block with a saved rectangle; params() is null before the
    // first use.
    ASSERT_EQ(s.openDialog(), kNoError);
    s.commit();
    EffectsParams& p = *s.params();
    // A saved rectangle of 60 by 20, far smaller than the dialog. Only its left and top count: the
    // right side opens at 200 + 490 = 690 and the bottom at 150 + 300 = 450.
    p.dialogLeft = 200;
    p.dialogTop = 150;
    p.dialogRight = 260;
    p.dialogBottom = 170;
    DialogRect opened{};
    s.useDialog([&](DialogUser& u) { opened = u.dialog.bounds; });
    EXPECT_EQ(opened.left, 200);
    EXPECT_EQ(opened.top, 150);
    EXPECT_EQ(opened.right, 690);
    EXPECT_EQ(opened.bottom, 450);
}

// Four uses in one session: the first picks a page and an effect, the second only looks and
// accepts, the third changes both and cancels, and the fourth must show the same as the second. A
// commit after each of the first three closes its filter call.
TEST(EffectsDialogReopening, ShowsThePageAndEffectOfTheLastAcceptedUse) {
    EffectsSession s;
    ASSERT_EQ(s.useDialog([](DialogUser& u) {
        u.click(163);      // "Settings"
        u.choose(112, 6);  // " Effect - Randomized"
    }),
              kNoError);
    s.commit();
    const std::set<int32_t> settingsWithRandomized =
        alwaysShown() + idSet({{55, 63}, {98, 98}, {180, 183}, {92, 92}});
    std::set<int32_t> shown;
    ASSERT_EQ(s.useDialog([&](DialogUser& u) { shown = u.visibleIds(); }), kNoError);
    EXPECT_EQ(shown, settingsWithRandomized);
    s.commit();

    // A cancelled use puts its page and effect back for the next one.
    EXPECT_EQ(s.useDialog(
                  [](DialogUser& u) {
                      // Page and effect both move away from the stored ones, so the last opening
                      // would reveal either if Cancel had kept it.
                      u.click(160);
                      u.choose(112, 1);
                  },
                  /*cancel=*/true),
              kStopCode);
    s.commit();
    // Starts empty, so the last check fails if the popup has no selection or the callback never
    // runs.
    std::optional<int32_t> effect;
    s.useDialog([&](DialogUser& u) {
        shown = u.visibleIds();
        effect = u.selected(112);
    });
    EXPECT_EQ(shown, settingsWithRandomized);
    EXPECT_EQ(effect, kEffectRandomized);
}

TEST(EffectsDialogReopening, StoredValuesOutsideTheirRangesAreShownAndKeptClamped) {
    EffectsSession s;
    ASSERT_EQ(s.openDialog(), kNoError);
    s.commit();
    EffectsParams& p = *s.params();
    // Written straight to the block, around the controls and their limits. Each value lies outside
    // its range: 1000 comes down to 400, 1 goes up to 2, -5 up to 0, 5000 down to 3000 and -7 up
    // to -1.
    p.lineCount = 1000;
    p.maxStops = 1;
    p.jitter = -5;
    p.length = 5000;
    p.interpolate = -7;
    // p refers to the block the dialog itself works on, so the last five checks see the clamped
    // values before OK is pressed.
    s.useDialog([&](DialogUser& u) {
        EXPECT_EQ(u.value(30), 400);
        EXPECT_EQ(u.value(34), 2);
        EXPECT_EQ(u.value(8), 0);
        EXPECT_EQ(u.value(5), 3000);
        EXPECT_EQ(u.value(43), -1);
        // The first refresh read the controls back.
        EXPECT_EQ(p.lineCount, 400);
        EXPECT_EQ(p.maxStops, 2);
        EXPECT_EQ(p.jitter, 0);
        EXPECT_EQ(p.length, 3000);
        EXPECT_EQ(p.interpolate, -1);
    });
}

// The check boxes of pages 4 and 5 by the caption the user reads, and the flag each shows.
struct CaptionCase {
    const char* caption;
    // A pointer to member, so that one loop can set whichever flag a case names.
    int32_t EffectsParams::*field;
};

TEST(EffectsDialogReopening, EachCaptionedCheckBoxShowsItsOwnFlag) {
    const CaptionCase cases[] = {
        {"Angle [R]", &EffectsParams::randomAngle},
        {"Length [R]", &EffectsParams::randomLength},
        {"Horizontal [R]", &EffectsParams::randomHorizontal},
        {"Vertical [R]", &EffectsParams::randomVertical},
        {"Hilite angle [R]", &EffectsParams::randomHiliteAngle},
        {"Hilite length [R]", &EffectsParams::randomHiliteLength},
        {"Matrix [R]", &EffectsParams::randomMatrix},
        {"Opacity [R]", &EffectsParams::randomOpacity},
        {"Blend [R]", &EffectsParams::randomBlend},
        {"Swatch", &EffectsParams::useSwatch},
        {"Add original angle", &EffectsParams::addOriginalAngle},
        {"Add original length", &EffectsParams::addOriginalLength},
        {"Add original hilite angle", &EffectsParams::addOriginalHiliteAngle},
        {"Add original hilite length", &EffectsParams::addOriginalHiliteLength},
        {"Acc. angle/path", &EffectsParams::accumulateAngle},
        {"Acc. length/path", &EffectsParams::accumulateLength},
        {"Acc. origin(h)/path", &EffectsParams::accumulateOriginH},
        {"Acc. origin(v)/path", &EffectsParams::accumulateOriginV},
        {"Acc. hilite angle/path", &EffectsParams::accumulateHiliteAngle},
        {"Acc. hilite length/path", &EffectsParams::accumulateHiliteLength},
        {"Add midpoint", &EffectsParams::addMidpoint},
        {"Limit /Color", &EffectsParams::limitColor},
        {"Color [R]", &EffectsParams::colorsRandom},
    };
    for (const CaptionCase& c : cases) {
        // A new session for each case keeps a flag set by an earlier case from showing as on in
        // this one.
        EffectsSession s;
        ASSERT_EQ(s.openDialog(), kNoError);
        s.commit();
        // Set after the first use has written the defaults and before the next opening loads the
        // controls; any earlier there would be no block to hold it.
        s.params()->*c.field = 1;
        s.useDialog([&](DialogUser& u) {
            for (const host::DialogItem* item : u.manager.items(u.dialog)) {
                // Boxes without text cannot be matched by caption, and 3 is Preview, which is on
                // by default whatever the case.
                if (item->type != kTextCheckBoxType || item->text.empty() || item->id == 3) {
                    continue;
                }
                // Checks both directions: the captioned box must be on and the other captioned
                // ones off. This relies on their flags being 0 by default, so a default changed to
                // 1 fails here too.
                EXPECT_EQ(item->state, item->text == c.caption)
                    << c.caption << ": check box " << item->id << " \"" << item->text << "\"";
            }
        });
    }
}

}  // namespace
}  // namespace nql::testing
