// The pick buttons take a value from the pointer over the document: the view point converted by
// the first view, the angle to the view's centre, the line count from 15-point steps, and the
// read-back of the page refresh that follows every tracking event.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "tests/texture/dialog_user.h"

namespace nql::testing {
namespace {

using P = TextureParams;

const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// View 0 shows the artwork around (50, 20) at zoom 2 in an 800 by 600 window.
constexpr doc::Point kCentre{50, 20};

void useKnownView(TextureSession& rig) {
    doc::View view;
    view.center = kCentre;
    view.zoom = 2;
    view.width = 800;
    view.height = 600;
    ASSERT_TRUE(rig.document().setView(*rig.document().viewAt(0), view).ok());
}

// The view point over artwork point (x, y).
struct Pointer {
    int32_t h, v;
};
Pointer over(float x, float y) {
    return {static_cast<int32_t>(400 + 2 * (x - kCentre.x)),
            static_cast<int32_t>(300 - 2 * (y - kCentre.y))};
}

TEST(PickLines, CountsWholeFifteenPointStepsAndTheRefreshReadsBackWhatTheControlKept) {
    struct Case {
        float x;
        int32_t picked;  // 1 - trunc(x * -0.06666667)
        int32_t kept;    // what spin edit 8, at least 2, holds for the refresh to read back
    };
    const Case cases[] = {{100, 7, 7}, {29, 2, 2}, {15, 2, 2}, {0, 1, 2}, {-30, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TextureSession rig(doc::ColorModel::gray, kSource);
        useKnownView(rig);
        playDialog(rig, [&](DialogUser& user) {
            const int redraws = rig.session.redrawCount();
            const Pointer at = over(c.x, 999);
            user.pick(140, at.h, at.v);
            EXPECT_EQ(user.params().lines1, c.kept);
            EXPECT_EQ(user.item(8).number.value, c.kept);
            EXPECT_EQ(rig.session.redrawCount(), redraws + 1);  // the refresh's preview

            // Without the range in the way the picked count itself comes back.
            user.item(8).number.minimum.reset();
            user.pick(140, at.h, at.v);
            EXPECT_EQ(user.params().lines1, c.picked);
        });
    }
}

TEST(PickButtons, EachSetsItsOwnFieldFromThePickedPoint) {
    const float x = 130, y = 250;
    // The angle from the picked point to the view's centre, (-80, -230) away: in the third
    // quarter, 180 - atan(230 / 80) degrees below the level.
    const float angle = -109.179008f;
    // The second line gradient's buttons and spin edits are the first's, 7 and 16 on.
    struct Case {
        int32_t button, spinEdit;
        std::array<float P::*, 2> floatField;
        std::array<int32_t P::*, 2> intField;
        float value;
    };
    const Case cases[] = {
        {140, 8, {}, {&P::lines1, &P::lines2}, 9},
        {141, 11, {&P::angle1, &P::angle2}, {}, angle},
        {142, 12, {&P::length1, &P::length2}, {}, x},
        {143, 13, {&P::originX1, &P::originX2}, {}, x - 200},
        {144, 14, {&P::originY1, &P::originY2}, {}, y - 200},
        {145, 19, {&P::hiliteAngle1, &P::hiliteAngle2}, {}, angle},
        {146, 20, {&P::hiliteAmount1, &P::hiliteAmount2}, {}, x * 0.1f},
    };
    TextureSession rig(doc::ColorModel::gray, kSource);
    useKnownView(rig);
    rig.params().preview = 0;
    playDialog(rig, [&](DialogUser& user) {
        const Pointer at = over(x, y);
        for (const int set : {0, 1}) {
            for (const Case& c : cases) {
                const int32_t button = c.button + 7 * set, spinEdit = c.spinEdit + 16 * set;
                SCOPED_TRACE(button);
                float P::*const floatField = c.floatField[set];
                int32_t P::*const intField = c.intField[set];
                TextureParams expected = user.params();
                if (intField != nullptr) {
                    expected.*intField = static_cast<int32_t>(c.value);
                } else {
                    expected.*floatField = c.value;
                }
                user.pick(button, at.h, at.v);
                EXPECT_FLOAT_EQ(static_cast<float>(user.item(spinEdit).number.value), c.value);
                if (intField != nullptr) {
                    EXPECT_EQ(user.params().*intField, expected.*intField);
                } else {
                    EXPECT_FLOAT_EQ(user.params().*floatField, c.value);
                    expected.*floatField = user.params().*floatField;  // within rounding
                }
                EXPECT_EQ(std::memcmp(&user.params(), &expected, sizeof expected), 0)
                    << "another field changed";
            }
        }
        EXPECT_EQ(user.params().activePage, 1);
    });
}

TEST(PickButtons, WithoutTheTrackingBitOnlyRefreshTheActivePage) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    useKnownView(rig);
    playDialog(rig, [&](DialogUser& user) {
        const int redraws = rig.session.redrawCount();
        const Pointer at = over(100, 100);
        user.pick(142, at.h, at.v, 0);
        EXPECT_EQ(user.params().length1, 0);
        EXPECT_EQ(rig.session.redrawCount(), redraws + 1);
        // The refresh reads back whatever the controls hold.
        user.item(12).number.value = 40;
        user.pick(140, at.h, at.v, 0);
        EXPECT_EQ(user.params().length1, 40);
        EXPECT_EQ(user.params().lines1, 6);
    });
}

}  // namespace
}  // namespace nql::testing
