// The effects dialog's presets popup: the reset values with the document's colour model, each
// preset on top, shown in the controls and previewed once, and the chosen preset kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

constexpr int32_t kPresetPopup = 113;

// Moves a handful of settings away from their reset values, as a user would.
void editSome(DialogUser& u) {
    u.click(161);  // "Apply"
    u.set(64, true);
    u.type(4, 12);
    u.type(5, 900);
    // Leaves the dialog on page 1, which the preset checks below count on when they look at
    // activePage and at visible controls.
    u.click(160);  // "Stops"
    u.type(8, 30);
    // Replace channels is chosen before its controls 38 and 95 are changed, and Lines before 30
    // and 33. Lines comes last, so it is the effect in force when a preset is then picked.
    u.choose(112, kEffectReplaceChannels);
    u.type(38, 7);
    u.set(95, true);
    u.choose(112, kEffectLines);
    u.type(30, 99);
    u.type(33, 20);
}

TEST(EffectsPresets, ResetPutsTheSettingsBackAndKeepsTheEffectPageZoomAndPlace) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        editSome(u);
        u.type(44, 300);
        u.set(3, false);  // Preview off
        u.click(162);     // "Create"
        u.type(19, 6);
        // Taken after all edits and with Preview off, so the difference measured below belongs to
        // the popup choice alone.
        const int previews = s.session.redrawCount();
        u.choose(kPresetPopup, 0);  // " Reset"

        const EffectsParams& p = u.params();
        EXPECT_EQ(s.session.redrawCount(), previews + 1);  // the reset turned Preview on
        EXPECT_TRUE(u.state(3));
        EXPECT_EQ(p.preview, 1);
        EXPECT_EQ(p.previewBuilt, 1);
        EXPECT_EQ(p.presetIndex, 0);
        // Effect, page and view zoom are the values a reset must not touch: Lines comes from
        // editSome, page 3 from the click on 162, and 300 from control 44.
        EXPECT_EQ(p.effect, kEffectLines);
        EXPECT_EQ(u.selected(112), kEffectLines);
        EXPECT_EQ(p.activePage, 3);
        EXPECT_TRUE(u.visible(19));
        EXPECT_EQ(p.viewZoom, 300);
        EXPECT_EQ(u.value(44), 300);
        EXPECT_EQ(u.value(19), 1);
        EXPECT_EQ(p.createCount, 1);
        EXPECT_EQ(p.applyAngle, 0);
        EXPECT_FALSE(u.state(64));
        // Control 4 follows its switch 64: once the reset clears 64, the angle field is disabled
        // as well as set back to 0.
        EXPECT_FALSE(u.enabled(4));
        EXPECT_EQ(p.angle, 0);
        EXPECT_EQ(p.length, 200);
        EXPECT_EQ(p.jitter, 0);
        // Index 1 is the second channel, which editSome changed to 7 and ticked. Both the value
        // and its flag must go back.
        EXPECT_EQ(p.replaceValue[1], 255);
        EXPECT_EQ(p.replaceChannel[1], 0);
        EXPECT_EQ(p.lineCount, 10);
        EXPECT_EQ(u.value(30), 10);
        EXPECT_EQ(p.lineZoom, 100);
    });
}

TEST(EffectsPresets, ResetTakesTheColourModelOfTheDocumentItRunsIn) {
    EffectsSession s(doc::ColorModel::rgb);
    ASSERT_EQ(s.openDialog(), kNoError);  // the block gets the RGB defaults
    s.commit();
    ASSERT_EQ(s.params()->invertValue[0], 255);
    // The block outlives the change of document, so it still holds RGB values when the dialog
    // opens on the gray one. Only the reset brings in the scale of the new model: 255 becomes 100
    // for the invert values, and the replace values become 0.
    s.session.openDocument(doc::Document(doc::ColorModel::gray));
    s.useDialog([&](DialogUser& u) {
        EXPECT_EQ(u.value(25), 255);
        u.choose(kPresetPopup, 0);
        for (int32_t id = 25; id <= 28; ++id) EXPECT_EQ(u.value(id), 100) << id;
        for (int32_t id = 37; id <= 40; ++id) EXPECT_EQ(u.value(id), 0) << id;
    });
}

// One row per popup entry. The entry is both the index chosen and the presetIndex expected
// afterwards; the name only labels failures.
struct PresetCase {
    const char* name;
    size_t entry;
    std::function<void(DialogUser&)> check;  // on page 1, after editSome
};

TEST(EffectsPresets, EachPresetShowsItsValuesAndPreviewsOnce) {
    const PresetCase cases[] = {
        {"Average 1", 1,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectAverage);
             EXPECT_EQ(u.selected(110), 8);  // " Average 9"
             EXPECT_TRUE(u.visible(110));
         }},
        {"Channel 1 replace 50", 2,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectReplaceChannels);
             EXPECT_TRUE(u.visible(37));
             EXPECT_EQ(u.value(37), 50);
             EXPECT_TRUE(u.state(94));
             for (int32_t id = 38; id <= 40; ++id) EXPECT_EQ(u.value(id), 255) << id;
             EXPECT_FALSE(u.state(95));
         }},
        {"30 lines", 3,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectLines);
             EXPECT_TRUE(u.visible(30));
             EXPECT_EQ(u.value(30), 30);
             EXPECT_EQ(u.value(33), 100);
         }},
        {"Light / dark", 4,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectLightness);
             EXPECT_TRUE(u.visible(29));
             EXPECT_EQ(u.value(29), 30);
         }},
        {"Sharpen", 5,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectMidpoints);
             EXPECT_EQ(u.value(9), 13);
         }},
        {"Lines hilite", 6,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectLines);
             EXPECT_EQ(u.value(10), 135);
             EXPECT_EQ(u.value(11), 100);
             EXPECT_TRUE(u.state(67));
             EXPECT_TRUE(u.enabled(10));
         }},
        {"Lines zoom", 7,
         [](DialogUser& u) {
             EXPECT_EQ(u.selected(112), kEffectLines);
             EXPECT_TRUE(u.visible(33));
             EXPECT_EQ(u.value(33), 70);
             EXPECT_EQ(u.value(30), 10);
         }},
        {"Jitter", 8,
         [](DialogUser& u) {
             EXPECT_EQ(u.value(8), 80);
             EXPECT_EQ(u.selected(112), kEffectLines);  // left as it was
         }},
        {"Skip / create", 9,
         [](DialogUser& u) {
             EXPECT_EQ(u.value(18), 1);
             EXPECT_EQ(u.value(19), 1);
         }},
        {"50-50 apply", 10, [](DialogUser& u) { EXPECT_EQ(u.value(20), 50); }},
        {"Angle 45", 11,
         [](DialogUser& u) {
             EXPECT_EQ(u.value(4), 45);
             EXPECT_TRUE(u.state(64));
             EXPECT_FALSE(u.state(55));
         }},
        {"Random angle", 12,
         [](DialogUser& u) {
             // Uses the same controls as the fixed angle of 45; what differs is that 55 is ticked
             // and the value is 360. The random length entry pairs 56 with control 5 in the same
             // way.
             EXPECT_EQ(u.value(4), 360);
             EXPECT_TRUE(u.state(64));
             EXPECT_TRUE(u.state(55));
             for (int32_t id : {71, 69, 55, 4, 202}) EXPECT_TRUE(u.enabled(id)) << id;
         }},
        {"Random length", 13,
         [](DialogUser& u) {
             EXPECT_EQ(u.value(5), 1000);
             EXPECT_TRUE(u.state(65));
             EXPECT_TRUE(u.state(56));
             EXPECT_TRUE(u.enabled(5));
         }},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each entry keeps one preset's values from leaking into the next
        // check.
        EffectsSession s;
        s.useDialog([&](DialogUser& u) {
            editSome(u);
            const int previews = s.session.redrawCount();
            u.choose(kPresetPopup, c.entry);
            // A preset changes several controls on top of a full reset, yet exactly one redraw may
            // result. A redraw per control would fail here.
            EXPECT_EQ(s.session.redrawCount(), previews + 1);
            EXPECT_EQ(u.params().presetIndex, static_cast<int32_t>(c.entry));
            EXPECT_EQ(u.params().activePage, 1);
            // Everything the preset did not set is back at its reset value.
            if (c.entry != 3) {
                // editSome typed 99 here, so 10 proves the reset ran before the preset. Entry 3 is
                // left out because it sets this control to 30 itself.
                EXPECT_EQ(u.value(30), 10);
            }
            if (c.entry != 2) {
                // editSome typed 7 here. Entry 2 is left out because its own check already covers
                // controls 38 to 40.
                EXPECT_EQ(u.value(38), 255);
            }
            c.check(u);
            // The block holds what the controls show.
            EXPECT_EQ(u.params().lineCount, static_cast<int32_t>(u.value(30)));
            EXPECT_EQ(u.params().effect, u.selected(112));
        });
    }
}

TEST(EffectsPresets, APresetLeavesThePageShown) {
    EffectsSession s;
    s.useDialog([&](DialogUser& u) {
        u.click(163);               // "Settings"
        // The preset switches the effect while page 4 is up, so the row of the new effect must
        // appear on page 4 at once. Its page 1 row stays hidden until that page is opened, and
        // then already holds the preset's 50.
        u.choose(kPresetPopup, 2);  // " Channel 1 replace 50"
        EXPECT_EQ(u.params().activePage, 4);
        EXPECT_TRUE(u.visible(93));  // the Replace channels row of page 4
        EXPECT_FALSE(u.visible(37));
        u.click(160);
        EXPECT_TRUE(u.visible(37));
        EXPECT_EQ(u.value(37), 50);
    });
}

TEST(EffectsPresets, TheChosenPresetIsSelectedAgainNextTimeWithoutBeingApplied) {
    EffectsSession s;
    ASSERT_EQ(s.useDialog([](DialogUser& u) { u.choose(kPresetPopup, 8); }), kNoError);
    s.commit();
    // Entry 8 sets the jitter to 80. Overwriting it with 5 tells the two behaviours apart: on
    // reopening, 5 means the entry was only selected, while 80 would mean it had been applied
    // again.
    s.params()->jitter = 5;
    s.useDialog([&](DialogUser& u) {
        EXPECT_EQ(u.selected(kPresetPopup), 8);
        EXPECT_EQ(u.value(8), 5);
    });
    // Checked again after the dialog has closed, since a preset applied late would change the
    // block without showing in the controls above.
    EXPECT_EQ(s.params()->jitter, 5);
    EXPECT_EQ(s.params()->presetIndex, 8);
}

}  // namespace
}  // namespace nql::testing
