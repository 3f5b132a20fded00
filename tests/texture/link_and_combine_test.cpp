// Gradient 2 following gradient 1 across the fill repeats, and the fill combine.
#include <gtest/gtest.h>

#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// Two-stop line gradients whose end stops the chance leaves alone: two draws per gradient.
void useTwoStopGradients(TextureParams& p) {
    p.lines1 = p.lines2 = 1;
    p.randomCreate1 = p.randomCreate2 = 0;
}

std::vector<float> twoStopDraws(int gradients) {
    return std::vector<float>(2 * gradients, 0.5f);
}

TEST(GradientLink, MovesTheAngleOfEveryRepeat) {
    struct Case {
        const char* name;
        int32_t link;
        float angle1, angle2;
        std::vector<float> angles;
    };
    const Case cases[] = {
        {"no link", 0, 30, 90, {90, 90, 90}},
        {"link 2 to 1", 1, 30, 90, {30, 30}},
        {"perpendicular", 2, 30, 90, {120, 120}},
        {"increment", 3, 10, 5, {15, 25, 35}},
        {"50%", 4, 30, 90, {15, 15}},  // with four positions in gradient 1, see below
        {"increased 2: factors 1, 1, 2, 6", 5, 30, 10, {10, 10, 20, 60}},
        {"angle factor: 2, 1, 2, 3", 6, 15, 90, {30, 15, 30, 45}},
        {"unknown link", 7, 30, 90, {90, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::gray, kSource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.link = c.link;
        p.angle1 = c.angle1;
        p.angle2 = c.angle2;
        p.fillRepeats = static_cast<int32_t>(c.angles.size());
        std::vector<float> draws = twoStopDraws(1 + p.fillRepeats);
        // Halving gradient 1's two positions would leave gradient 2 one: give it four.
        if (c.link == 4) {
            p.lines1 = 2;
            draws.push_back(0.5f);  // its one pass, refused by the chance
        }
        // Links 1, 2 and 4 also copy or halve the create chance of gradient 1 (0): no change.
        rig.go(draws);

        EXPECT_EQ(rig.gradientFillOf(rig.gradient1Field()).angle, c.angle1);
        const auto fills = rig.gradient2Fields();
        ASSERT_EQ(fills.size(), c.angles.size());
        for (size_t i = 0; i < fills.size(); ++i) {
            EXPECT_FLOAT_EQ(rig.gradientFillOf(*fills[i]).angle, c.angles[i]) << "repeat " << i;
        }
    }
}

TEST(GradientLink, IncreasedTwoTakesTheHiliteAmountFromGradientOne) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    useTwoStopGradients(p);
    p.link = 5;
    p.hiliteAmount1 = 10;
    p.hiliteAmount2 = 30;
    p.fillRepeats = 4;
    rig.go(twoStopDraws(5));
    const float expected[] = {0.3f, 0.1f, 0.2f, 0.3f};
    const auto fills = rig.gradient2Fields();
    ASSERT_EQ(fills.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rig.gradientFillOf(*fills[i]).hiliteLength, expected[i]) << "repeat " << i;
    }
}

TEST(GradientLink, CopiesTheStopRangeStartButNotItsEnd) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    useTwoStopGradients(p);
    p.link = 1;
    p.minStop1 = 10;
    p.maxStop1 = 90;
    p.maxStop2 = 50;
    rig.go(twoStopDraws(2));
    const doc::Gradient& line2 = rig.gradientOf(*rig.gradient2Fields()[0]);
    ASSERT_EQ(line2.stops.size(), 2u);
    EXPECT_EQ(line2.stops[0].rampPoint, 10);
    EXPECT_EQ(line2.stops[1].rampPoint, 50);
}

TEST(GradientLink, HalfTheStopsUseTheSpacingOfTheHalvedCount) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    p.link = 4;          // stop count 12 becomes 6, zoom 1 becomes 0.5, create chance 1 becomes 0.5
    p.fadeCenter1 = -1;  // halved to -0.5: still no fade
    std::vector<float> draws = lineDraws(1, 5, 0.25f);
    append(draws, lineDraws(1, 2, 0.25f));
    rig.go(draws);
    const doc::Gradient& line2 = rig.gradientOf(*rig.gradient2Fields()[0]);
    const float expected[] = {0, 51.6129f, 77.4194f, 90.3226f, 96.7742f, 100};
    ASSERT_EQ(line2.stops.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(line2.stops[i].rampPoint, expected[i], 1e-3f) << "stop " << i;
        EXPECT_EQ(line2.stops[i].color, (i % 2 == 0 ? kSource[0].color : kSource[1].color));
    }
}

TEST(GradientLink, CopyingMakesGradientTwoFollowTheFirstOverlay) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    p.link = 1;
    p.lines1 = p.lines2 = 2;
    p.overlay1 = 4;  // " Channel1": gray 1
    p.overlay1ParamA = 1;
    p.overlay2 = 0;
    std::vector<float> draws = lineDraws(1, 1);
    append(draws, lineDraws(1, 1));
    rig.go(draws);
    const doc::Gradient& line2 = rig.gradientOf(*rig.gradient2Fields()[0]);
    EXPECT_EQ(line2.stops[1].color, (doc::Color{doc::GrayColor{1}}));
}

TEST(FillCombine, InterpolatesEachGradientTwoFillFromGradientOne) {
    struct Case {
        int32_t combine;
        float angle;  // gradient 1 at 0 degrees, gradient 2 at 90
    };
    const Case cases[] = {{0, 90}, {1, 9}, {3, 45}, {5, 81}, {6, 9}, {10, 81}, {11, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combine);
        TextureSession rig(doc::ColorModel::gray, kSource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.combine = c.combine;
        p.fillRepeats = 2;
        rig.go(twoStopDraws(3));
        const auto fills = rig.gradient2Fields();
        ASSERT_EQ(fills.size(), 2u);
        for (const doc::PaintField* fill : fills) {
            EXPECT_NEAR(rig.gradientFillOf(*fill).angle, c.angle, 1e-4f);
        }
        EXPECT_EQ(rig.gradientFillOf(rig.gradient1Field()).angle, 0);  // gradient 1 unchanged
    }
}

TEST(FillCombine, TheTwoEntriesOfEachFractionGiveTheSameStyle) {
    for (int32_t entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE(entry);
        std::vector<doc::PaintField> styles[2];
        for (int32_t variant = 0; variant < 2; ++variant) {
            TextureSession rig(doc::ColorModel::gray, kSource);
            TextureParams& p = rig.params();
            p.combine = entry + 5 * variant;
            p.fillRepeats = 2;
            p.hiliteAngle2 = 40;
            p.originX2 = 30;
            p.lines1 = p.lines2 = 2;
            std::vector<float> draws = lineDraws(1, 1);
            append(draws, lineDraws(1, 1));
            append(draws, lineDraws(1, 1));
            rig.go(draws);
            styles[variant] = rig.styleOfShape()->fields;
        }
        EXPECT_EQ(styles[0].size(), styles[1].size());
        // The gradients are different objects; everything else of the fields is the same.
        for (size_t i = 0; i < styles[0].size() && i < styles[1].size(); ++i) {
            EXPECT_EQ(styles[0][i].placement, styles[1][i].placement);
            EXPECT_EQ(styles[0][i].blend, styles[1][i].blend);
            const auto* a = std::get_if<doc::GradientFill>(&styles[0][i].color);
            const auto* b = std::get_if<doc::GradientFill>(&styles[1][i].color);
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (a != nullptr) {
                EXPECT_EQ(a->angle, b->angle);
                EXPECT_EQ(a->origin, b->origin);
                EXPECT_EQ(a->hiliteAngle, b->hiliteAngle);
                EXPECT_EQ(a->gradient.value != 0, b->gradient.value != 0);
            }
        }
    }
}

}  // namespace
}  // namespace nql::testing
