// Each bound control of the texture dialog writes its own field of the block on a change, within
// its range, and the presets popup and the view zoom stay out of the common read-back.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/texture/dialog_user.h"

namespace nql::testing {
namespace {

using P = TextureParams;

// Ties control numbers to fields of the parameter block through tables of member pointers, then
// works each control in an open dialog and reads the block back. Preview is switched off before
// opening, so hundreds of edits do not each rebuild the document. Spin edits are pushed past both
// ends of their range, check boxes are clicked on and off, and popups are set to their last and
// first entries. The final test changes two controls without notifying anyone, to show which
// values an ordinary edit reads back.
const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// Exactly one of the two member pointers is set and the other is null; that choice also decides
// the decimals expected of the control. The bounds are floats for both kinds.
struct SpinCase {
    int32_t id;
    int32_t P::*intField;
    float P::*floatField;
    float minimum, maximum;
};

SpinCase ints(int32_t id, int32_t P::*field, float minimum, float maximum) {
    return {id, field, nullptr, minimum, maximum};
}

SpinCase floats(int32_t id, float P::*field, float minimum, float maximum) {
    return {id, nullptr, field, minimum, maximum};
}

// Brings both kinds to float for one comparison. The int ranges end at 200, far below where a
// float stops holding whole numbers exactly.
float fieldOf(const P& p, const SpinCase& c) {
    return c.intField != nullptr ? static_cast<float>(p.*c.intField) : p.*c.floatField;
}

// The ranges are independent of each other. Each row leaves its field at the maximum, so minStop1
// already stands at 100 when the row for item 10 drives maxStop1 down to 0, and neither value
// limits the other.
const SpinCase kSpinEdits[] = {
    ints(8, &P::lines1, 2, 200),
    floats(11, &P::angle1, -360, 360),
    floats(12, &P::length1, 0, 5000),
    floats(13, &P::originX1, -4000, 4000),
    floats(14, &P::originY1, -4000, 4000),
    floats(19, &P::hiliteAngle1, -360, 360),
    floats(20, &P::hiliteAmount1, 0, 100),
    floats(18, &P::stopJitter1, 0, 400),
    ints(24, &P::lines2, 2, 200),
    floats(27, &P::angle2, -360, 360),
    floats(28, &P::length2, 0, 5000),
    floats(29, &P::originX2, -4000, 4000),
    floats(30, &P::originY2, -4000, 4000),
    floats(35, &P::hiliteAngle2, -360, 360),
    floats(36, &P::hiliteAmount2, 0, 100),
    floats(34, &P::stopJitter2, 0, 400),
    floats(15, &P::midpoint1, 13, 87),
    floats(31, &P::midpoint2, 13, 87),
    ints(16, &P::skip1, 0, 40),
    ints(32, &P::skip2, 0, 40),
    ints(17, &P::create1, 1, 40),
    ints(33, &P::create2, 1, 40),
    floats(9, &P::minStop1, 0, 100),
    floats(25, &P::minStop2, 0, 100),
    floats(10, &P::maxStop1, 0, 100),
    floats(26, &P::maxStop2, 0, 100),
    floats(21, &P::randomCreate1, 0, 100),
    floats(37, &P::randomCreate2, 0, 100),
    floats(22, &P::zoom1, 0, 100),
    floats(38, &P::zoom2, 0, 100),
    floats(44, &P::fadeCenter1, -1, 100),
    floats(45, &P::fadeCenter2, -1, 100),
    floats(4, &P::width, 0, 4000),
    floats(5, &P::height, 0, 4000),
    floats(6, &P::offsetX, -5000, 5000),
    floats(7, &P::offsetY, -5000, 5000),
    ints(23, &P::fillRepeats, 1, 40),
    ints(40, &P::overlay1ParamA, 0, 20),
    ints(41, &P::overlay1ParamB, 0, 20),
    ints(42, &P::overlay2ParamA, 0, 20),
    ints(43, &P::overlay2ParamB, 0, 20),
    floats(39, &P::viewZoom, 1, 500),
};

// Edits without a rebuild after every one.
TextureSession& withoutPreview(TextureSession& rig) {
    // Has to be set before the dialog opens, since the opening itself would build a preview.
    // Returns the same session so that the call can stand inside playDialog.
    rig.params().preview = 0;
    return rig;
}

TEST(BoundControls, EachSpinEditKeepsItsFieldWithinItsRangeAndDecimals) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(withoutPreview(rig), [&](DialogUser& user) {
        for (const SpinCase& c : kSpinEdits) {
            SCOPED_TRACE(c.id);
            // Two decimals for float fields; -1 is what an int field's control carries.
            EXPECT_EQ(user.item(c.id).precision, c.floatField != nullptr ? 2 : -1);
            EXPECT_EQ(user.item(c.id).units, 0);
            // Beyond the widest range in the table, -5000 to 5000, so each control has to pull the
            // value back: item 8 ends at 2 here and at 200 after the upper try.
            user.type(c.id, -1e6);
            EXPECT_EQ(fieldOf(user.params(), c), c.minimum);
            user.type(c.id, 1e6);
            EXPECT_EQ(fieldOf(user.params(), c), c.maximum);
        }
        // A typed fraction reaches a float field as typed, an int field as a whole number.
        user.type(12, 12.25);
        // 12.25 has an exact binary form, so plain equality is enough.
        EXPECT_EQ(user.params().length1, 12.25f);
        user.type(8, 7.4);
        EXPECT_EQ(user.params().lines1, 7);
    });
}

TEST(BoundControls, EachCheckBoxSetsItsOwnFlag) {
    // Preview is not in this table: it is checked last, because turning it on lets edits build
    // again.
    const std::pair<int32_t, int32_t P::*> boxes[] = {
        {55, &P::useOriginal1},     {56, &P::useOriginal2},  {50, &P::randomAngle1},
        {59, &P::randomAngle2},     {51, &P::randomLength1}, {60, &P::randomLength2},
        {54, &P::randomHilite1},    {63, &P::randomHilite2}, {52, &P::randomOpacity1},
        {61, &P::randomOpacity2},   {53, &P::randomLines1},  {62, &P::randomLines2},
        {57, &P::noPermanentStyle}, {58, &P::addToSymbols},
    };
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(withoutPreview(rig), [&](DialogUser& user) {
        for (const auto& [id, field] : boxes) {
            SCOPED_TRACE(id);
            // A copy from before the click, taken anew for each box.
            const TextureParams before = user.params();
            user.click(id);
            EXPECT_EQ(user.params().*field, 1);
            TextureParams others = user.params();
            // Clearing this one flag must give back the earlier block byte for byte, which proves
            // both that the flag started at 0 and that the click touched nothing else.
            others.*field = 0;
            EXPECT_EQ(std::memcmp(&others, &before, sizeof before), 0) << "another field changed";
            user.click(id);
            EXPECT_EQ(user.params().*field, 0);
        }
        // Starts cleared by withoutPreview, so this is a real change from 0 to 1.
        user.check(3, true);
        EXPECT_EQ(user.params().preview, 1);
    });
}

TEST(BoundControls, EachPopupHoldsItsEntriesAndSetsItsFieldToTheChosenPosition) {
    struct PopupCase {
        int32_t id;
        int32_t P::*field;
        size_t entries;
        const char* last;
    };
    const PopupCase popups[] = {
        {80, &P::blendMode, 17, " Randomised"},
        {81, &P::stopsMode, 10, " Channel 3 Randomized"},
        {82, &P::shape, 11, " Star12"},
        {83, &P::combine, 11, " 1 Interpolate 90%"},
        {84, &P::link, 7, " Angle 2 factor 1"},
        {85, &P::gradientType1, 4, " Random type 1"},
        {86, &P::gradientType2, 4, " Random type 2"},
        {88, &P::fillOverlay, 18, " No randomized fill applied"},
        {89, &P::overlay1, 22, " NegativeStop2"},
        {90, &P::overlay2, 22, " NegativeStop2"},
    };
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(withoutPreview(rig), [&](DialogUser& user) {
        for (const PopupCase& c : popups) {
            SCOPED_TRACE(c.id);
            const host::DialogItem& popup = user.item(c.id);
            // Stops the callback if the count is wrong, before the last entry is read and chosen.
            ASSERT_EQ(popup.entries.size(), c.entries);
            for (size_t i = 0; i < popup.entries.size(); ++i) {
                // An entry's id equals its position from 0, which is why the field can hold the
                // position directly: 17 blend modes give 0 to 16.
                EXPECT_EQ(popup.entries[i].id, static_cast<int32_t>(i));
                EXPECT_EQ(popup.entries[i].text[0], ' ');
            }
            EXPECT_EQ(popup.entries.back().text, c.last);
            // The last entry goes first so that the return to 0 is a real change and not just the
            // value the field opened with.
            user.choose(c.id, c.entries - 1);
            EXPECT_EQ(user.params().*c.field, static_cast<int32_t>(c.entries - 1));
            user.choose(c.id, 0);
            EXPECT_EQ(user.params().*c.field, 0);
        }
        // These pairs differ only in letter case or the dash, so the two lists of a pair cannot be
        // swapped or shared unnoticed.
        EXPECT_EQ(user.item(85).entries[0].text, " As Is - 1");
        EXPECT_EQ(user.item(86).entries[0].text, " As is - 2");
        EXPECT_EQ(user.item(80).entries[4].text, " Soft Light");
        EXPECT_EQ(user.item(88).entries[4].text, " Soft light");
        // The presets popup is only counted, as its choice does not go through the common
        // read-back.
        EXPECT_EQ(user.item(87).entries.size(), 13u);
    });
}

TEST(BoundControls, TheCommonReadBackLeavesThePresetAndTheViewZoomToTheirOwnNotifiers) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    // Set before opening, so it is the value the block must still hold at the end.
    rig.params().preset = 3;
    playDialog(withoutPreview(rig), [&](DialogUser& user) {
        // Out of step with the block, as after a damaged block: only their own notifiers write.
        user.item(39).number.value = 300;
        user.item(87).selected = 5;
        // An ordinary edit of another control sets off the common read-back. Had it included these
        // two items, the block would now hold 300 and 5 instead of 100 and 3.
        user.type(8, 20);
        EXPECT_EQ(user.params().viewZoom, 100);
        EXPECT_EQ(user.params().preset, 3);
    });
}

}  // namespace
}  // namespace nql::testing
