// The effects dialog while the user works in it: the effect popup re-laying out pages 1 and 4,
// the page buttons, the row switches, the radio group, the preview and Shuffle, the view zoom and
// the pick buttons.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

// The pairs are first and last control id, both included, so a single control is written as {66,
// 66}. The set holds what page 1 shows for every effect; the cases below add the controls of one
// effect.
const std::set<int32_t> kStopsPage = idSet({{8, 9}, {66, 66}, {125, 126}, {200, 201}});
const std::set<int32_t> kSettingsPage = idSet({{55, 63}, {98, 98}, {180, 183}});

// One effect chosen on one page. Page buttons run from 160 for page 1 to 164 for page 5, and
// effect is the index in the popup. LinesOnApply lists just the usual controls of page 2, as that
// page does not depend on the effect.
struct EffectCase {
    const char* name;
    int32_t pageButton;
    size_t effect;
    std::set<int32_t> shown;  // besides the always-shown controls
};

class EffectsDialogEffectChange : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectsDialogEffectChange, ReLaysOutTheCurrentPageAndPreviewsTheNewEffect) {
    const EffectCase& c = GetParam();
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        u.click(c.pageButton);
        // Read after the page click, so that only the choice of the effect is counted.
        const int previews = s.session.redrawCount();
        u.choose(112, c.effect);
        // Compares the whole set of visible controls, so a control left over from the previous
        // effect fails the test just as a missing one does.
        EXPECT_EQ(u.visibleIds(), alwaysShown() + c.shown);
        EXPECT_EQ(u.params().activePage, c.pageButton - 159);
        EXPECT_EQ(u.params().effect, static_cast<int32_t>(c.effect));
        EXPECT_EQ(u.params().shownEffect, static_cast<int32_t>(c.effect));
        EXPECT_EQ(s.session.redrawCount(), previews + 1);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectsDialogEffectChange,
    ::testing::Values(
        EffectCase{"InvertOnStops", 160, 2, kStopsPage + idSet({{25, 28}, {85, 88}, {131, 131}})},
        EffectCase{"LinesOnStops", 160, 4,
                   kStopsPage + idSet({{30, 33}, {45, 45}, {133, 136}, {144, 144}})},
        EffectCase{"RandomizedOnStops", 160, 6,
                   kStopsPage + idSet({{34, 36}, {111, 111}, {137, 139}})},
        EffectCase{"ReplaceOnStops", 160, 7, kStopsPage + idSet({{37, 41}, {94, 97}, {140, 141}})},
        EffectCase{"ZapHasNothingOfItsOwn", 160, 10, kStopsPage},
        EffectCase{"ColorsOnSettings", 163, 1, kSettingsPage + idSet({{89, 90}})},
        EffectCase{"MidpointsOnSettings", 163, 5, kSettingsPage + idSet({{91, 91}})},
        EffectCase{"ReplaceOnSettings", 163, 7, kSettingsPage + idSet({{93, 93}})},
        EffectCase{"LinesOnApply", 161, 4,
                   idSet({{4, 7}, {10, 17}, {64, 65}, {67, 68}, {120, 124}, {202, 207}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectsDialogEffectChange, ThePreviewShowsTheNewEffect) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(2)));
    s.useDialog([&](DialogUser& u) {
        u.choose(112, kEffectInvert);
        // Read while the dialog is still open, so these stops come from the preview and not from
        // the final run. Inverting replaces each channel v by 1 - v: 0.1 becomes 0.9 and 0.5
        // stays.
        expectStops(s.stopsOf(art), {rgbStop(0, 1, 0.5f, 0), rgbStop(100, 0.9f, 0.5f, 0.1f)});
    });
}

TEST(EffectsDialogEffectChange, TheSameEffectAgainLeavesThePagesAsTheyAre) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        u.choose(112, kEffectLines);
        // What a re-layout would undo: a control of the page hidden, a caption's font changed.
        u.item(8).visible = false;
        // 165 is the caption of page 1, the page the dialog opens on, so a re-layout would give it
        // the emphasised font again.
        u.item(165).font = kDefaultFont;
        u.choose(112, kEffectLines);
        EXPECT_FALSE(u.visible(8));
        EXPECT_EQ(u.item(165).font, kDefaultFont);
        // A different effect does re-lay out the page and repairs both changes. This proves that
        // the two checks above would have noticed a re-layout.
        u.choose(112, kEffectAverage);
        EXPECT_TRUE(u.visible(8));
        EXPECT_EQ(u.item(165).font, kEmphasisedFont);
    });
}

TEST(EffectsDialogPages, AButtonShowsItsPageWithoutAPreview) {
    const std::set<int32_t> pages[5] = {
        kStopsPage + idSet({{110, 110}}),
        idSet({{4, 7}, {10, 17}, {64, 65}, {67, 68}, {120, 124}, {202, 207}}),
        idSet({{18, 20}, {43, 43}, {127, 129}, {143, 143}}),
        kSettingsPage,
        idSet({{69, 78}}),
    };
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        const int previews = s.session.redrawCount();
        // Goes from the last page to the first because the dialog opens on page 1: each click then
        // really changes the page, and page 1 is tested by coming back to it.
        for (int32_t page = 5; page >= 1; --page) {
            u.click(159 + page);
            EXPECT_EQ(u.visibleIds(), alwaysShown() + pages[page - 1]) << "page " << page;
            EXPECT_EQ(u.params().activePage, page);
            // Captions 165 to 169 belong to pages 1 to 5, so the caption of a page is 164 + page.
            // Just that one may be emphasised, which also shows that the previous page's caption
            // was reset.
            for (int32_t caption = 165; caption <= 169; ++caption) {
                EXPECT_EQ(u.item(caption).font,
                          caption == 164 + page ? kEmphasisedFont : kDefaultFont)
                    << "page " << page << ", caption " << caption;
            }
        }
        EXPECT_EQ(s.session.redrawCount(), previews);
    });
}

TEST(EffectsDialogPages, AChangeOnAnotherPageRefreshesThePageShown) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        u.click(162);  // "Create"
        u.type(18, 3);
        u.choose(112, kEffectColors);  // the re-layout stays on page 3
        EXPECT_EQ(u.params().activePage, 3);
        EXPECT_EQ(u.params().skipCount, 3);
        EXPECT_TRUE(u.visible(18));
        // Control 21 is not among the controls of page 3, so choosing an effect there must not
        // bring it up.
        EXPECT_FALSE(u.visible(21));
    });
}

// A check box and the controls it switches, which lie on several pages. "Angle", for example,
// governs 4 and 202 on page 2, 55 on page 4 and 69 and 71 on page 5.
struct RowCase {
    const char* name;
    int32_t checkBox;
    std::set<int32_t> row;
};

class EffectsDialogRowSwitch : public ::testing::TestWithParam<RowCase> {};

TEST_P(EffectsDialogRowSwitch, EnablesAndDisablesItsRowOnEveryPage) {
    const RowCase& c = GetParam();
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        std::map<int32_t, bool> othersBefore;
        for (const host::DialogItem* item : u.manager.items(u.dialog)) {
            // Remembers the state of all controls outside the row, including the check box itself,
            // to show later that the switch touched nothing else.
            if (!c.row.contains(item->id)) othersBefore[item->id] = item->enabled;
        }
        // On, off and on again covers both directions whichever state the row opens in: "Angle"
        // starts off and "MidpointBlur" starts on.
        for (bool on : {true, false, true}) {
            u.set(c.checkBox, on);
            for (int32_t id : c.row)
                EXPECT_EQ(u.enabled(id), on) << c.name << " " << on << ": " << id;
        }
        u.set(c.checkBox, false);
        for (const auto& [id, enabled] : othersBefore) {
            EXPECT_EQ(u.enabled(id), enabled) << c.name << ": " << id;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Rows, EffectsDialogRowSwitch,
                         ::testing::Values(RowCase{"Angle", 64, {71, 69, 55, 4, 202}},
                                           RowCase{"Length", 65, {72, 70, 56, 5}},
                                           RowCase{"Hilite", 67, {78, 77, 76, 75, 62, 61, 11, 10}},
                                           RowCase{"Matrix", 68, {12, 13, 14, 15, 16, 17, 63}},
                                           RowCase{"MidpointBlur", 66, {9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectsDialogRowSwitch, TheRowsOpenAsTheBlockHasThem) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        EXPECT_FALSE(u.enabled(4));    // "Angle" off by default
        EXPECT_FALSE(u.enabled(202));  // and its pick button with it
        EXPECT_TRUE(u.enabled(9));     // "Midpoint/Blur" on
        EXPECT_TRUE(u.enabled(6));     // "+Origin" has no switch
        // The remaining pick buttons; 202 is left out because it follows the "Angle" switch, which
        // is off.
        for (int32_t pick : {200, 201, 203, 204, 205, 206, 207})
            EXPECT_TRUE(u.enabled(pick)) << pick;
    });
}

TEST(EffectsDialogRadioGroup, ChoosingOneTypeClearsTheOtherThree) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        u.click(163);
        u.click(182);  // "Linear"
        EXPECT_EQ(std::vector<bool>({u.state(180), u.state(181), u.state(182), u.state(183)}),
                  std::vector<bool>({false, false, true, false}));
        // The second choice matters most: it has to clear "Linear", which was set by a click and
        // not by the defaults.
        u.click(183);  // "Random"
        EXPECT_EQ(std::vector<bool>({u.state(180), u.state(181), u.state(182), u.state(183)}),
                  std::vector<bool>({false, false, false, true}));
    });
    // Read after the dialog has closed, so this tests the stored block and not just the look of
    // the buttons.
    const EffectsParams& p = *s.params();
    EXPECT_EQ(p.typeLeave, 0);
    EXPECT_EQ(p.typeRadial, 0);
    EXPECT_EQ(p.typeLinear, 0);
    EXPECT_EQ(p.typeRandom, 1);
}

TEST(EffectsDialogPreview, OffThenShuffleRunsNothing) {
    EffectsSession s;
    s.addGradientPath(s.addGradient(evenStops(4)));
    s.useDialog([&](DialogUser& u) {
        u.set(3, false);
        EXPECT_EQ(u.params().previewBuilt, 0);
        // Taken after the preview was switched off, so that a redraw caused by the switch itself
        // does not count.
        const int previews = s.session.redrawCount();
        s.script({});
        u.clickButton("Shuffle");
        EXPECT_EQ(s.session.redrawCount(), previews);
        s.expectAllDrawsMade();
        // Shuffle must not mark a preview as built when the preview is off, nor pass for a final
        // run.
        EXPECT_EQ(u.params().previewBuilt, 0);
        EXPECT_EQ(u.params().finalRun, 0);
    });
}

TEST(EffectsDialogPreview, ShuffleRunsTheEngineAgainWithNewDraws) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(2)));
    s.useDialog([&](DialogUser& u) {
        // Without jitter the result would not depend on random numbers, and the comparison after
        // Shuffle could not show new draws.
        u.type(8, 100);  // "Jitter": every stop gets random parts
        const auto first = s.stopsOf(art);
        const int previews = s.session.redrawCount();
        u.clickButton("Shuffle");
        EXPECT_EQ(s.session.redrawCount(), previews + 1);
        EXPECT_NE(channelsOf(s.stopsOf(art)[0].color), channelsOf(first[0].color));
        EXPECT_EQ(u.params().previewBuilt, 1);
    });
}

TEST(EffectsDialogPreview, AChangeWithPreviewOnClearsTheFinalRunFlag) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        u.params().finalRun = 1;  // left by the "AI Go" of an earlier use
        u.type(9, 20);
        // Any change that runs a preview has to clear the flag, or that run would still count as
        // final.
        EXPECT_EQ(u.params().finalRun, 0);
        EXPECT_EQ(u.params().midpointBlur, 20);
    });
}

TEST(EffectsDialogViewZoom, SetsTheFirstViewsZoomWithoutAPreview) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        const int previews = s.session.redrawCount();
        u.type(44, 250);
        EXPECT_EQ(s.session.redrawCount(), previews);
        EXPECT_EQ(u.params().viewZoom, 250);
        // The control holds percent and the document a factor, so 250 becomes 2.5.
        EXPECT_FLOAT_EQ(*s.document().viewZoom(*s.document().viewAt(0)), 2.5f);
        u.type(44, 900);  // beyond the control's range
        // The value is limited to 500 before it is used, so the block and the document agree: 500
        // and 5.0, never 900.
        EXPECT_EQ(u.params().viewZoom, 500);
        EXPECT_FLOAT_EQ(*s.document().viewZoom(*s.document().viewAt(0)), 5.0f);
    });
}

TEST(EffectsDialogOk, StoresTheRectangleWithoutAPreview) {
    EffectsSession s;
    DialogRect shownAt{};
    int previews = 0;
    s.useDialog([&](DialogUser& u) {
        // The bounds and the redraw count are copied out here because the dialog is only available
        // inside this callback. What happens between this and the checks below is the closing of
        // the dialog.
        shownAt = u.dialog.bounds;
        previews = s.session.redrawCount();
    });
    EXPECT_EQ(s.session.redrawCount(), previews);
    const EffectsParams& p = *s.params();
    EXPECT_EQ(p.dialogBoundsValid, 1);
    EXPECT_EQ(p.dialogLeft, shownAt.left);
    EXPECT_EQ(p.dialogTop, shownAt.top);
    EXPECT_EQ(p.dialogRight, shownAt.right);
    EXPECT_EQ(p.dialogBottom, shownAt.bottom);
}

// The first view looks at (300, 200) at zoom 2 in an 800 by 600 window, so a view point (h, v)
// is the artwork point (300 + (h - 400) / 2, 200 - (v - 300) / 2).
doc::View pickView() {
    doc::View view;
    view.center = {300, 200};
    view.zoom = 2;
    return view;
}
// Turns an artwork x into the view position to click, the inverse of the conversion the dialog
// makes: viewH(100) is 400 + (100 - 300) * 2 = 0. The cases use whole numbers, so the cast cuts
// nothing off.
int32_t viewH(float x) {
    return static_cast<int32_t>(400 + (x - 300) * 2);
}
// The sign differs from viewH because view y grows downwards: viewV(250) is 300 - (250 - 200) * 2
// = 200.
int32_t viewV(float y) {
    return static_cast<int32_t>(300 - (y - 200) * 2);
}

// A pick button, the artwork point clicked, and the spin edit and block field that must both take
// the expected value. The field is a member pointer, so one test body serves all the buttons.
struct PickCase {
    const char* name;
    int32_t button;
    float x, y;  // the artwork point picked
    int32_t spinEdit;
    float EffectsParams::*field;
    float expected;
};

class EffectsDialogPick : public ::testing::TestWithParam<PickCase> {};

// The cases include the limits: x = -50 gives -10 for the jitter, raised to 0, and x = 1000 gives
// 200 for the highlight length, cut to 100. Angles run from the point to the view centre: from
// (200, 100) to (300, 200) is 45 degrees.
TEST_P(EffectsDialogPick, SetsItsSpinEditFromThePointAndPreviewsOnce) {
    const PickCase& c = GetParam();
    EffectsSession s;
    ASSERT_TRUE(s.document().setView(*s.document().viewAt(0), pickView()).ok());
    s.useDialog([&](DialogUser& u) {
        const int previews = s.session.redrawCount();
        u.pick(c.button, viewH(c.x), viewV(c.y));
        EXPECT_NEAR(u.value(c.spinEdit), c.expected, 1e-4);
        EXPECT_NEAR(u.params().*c.field, c.expected, 1e-4);
        // A pick changes both a control and the block, but may cost only one preview.
        EXPECT_EQ(s.session.redrawCount(), previews + 1);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EffectsDialogPick,
    ::testing::Values(
        PickCase{"JitterAFifthOfX", 200, 100, 0, 8, &EffectsParams::jitter, 20},
        PickCase{"JitterClampedAtZero", 200, -50, 0, 8, &EffectsParams::jitter, 0},
        PickCase{"MidpointAtZero", 201, 0, 0, 9, &EffectsParams::midpointBlur, 13},
        PickCase{"MidpointAFifteenthOfXMore", 201, 150, 0, 9, &EffectsParams::midpointBlur, 23},
        PickCase{"AngleFromThePointToTheCentre", 202, 300, 300, 4, &EffectsParams::angle, -90},
        PickCase{"LengthIsX", 203, 1234, 0, 5, &EffectsParams::length, 1234},
        PickCase{"OriginHAFifthOfX", 204, 100, 0, 6, &EffectsParams::originH, 20},
        PickCase{"OriginVAFifthOfY", 205, 0, 250, 7, &EffectsParams::originV, 50},
        PickCase{"HiliteAngleDiagonal", 206, 200, 100, 10, &EffectsParams::hiliteAngle, 45},
        PickCase{"HiliteLengthAFifthOfX", 207, 100, 0, 11, &EffectsParams::hiliteLength, 20},
        PickCase{"HiliteLengthClampedAt100", 207, 1000, 0, 11, &EffectsParams::hiliteLength, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectsDialogPick, APointerEventOtherThanThePressOnlyRefreshes) {
    EffectsSession s;
    ASSERT_TRUE(s.document().setView(*s.document().viewAt(0), pickView()).ok());
    s.useDialog([&](DialogUser& u) {
        const int previews = s.session.redrawCount();
        // With no modifiers the event does not count as the press. The same point would otherwise
        // set the jitter to 20; here it stays 0, though the preview still runs once.
        u.pick(200, viewH(100), viewV(0), /*modifiers=*/0);
        EXPECT_EQ(u.value(8), 0);
        EXPECT_EQ(u.params().jitter, 0);
        EXPECT_EQ(s.session.redrawCount(), previews + 1);
    });
}

}  // namespace
}  // namespace nql::testing
