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

// What gradient 2's fill of one repeat is placed by: the fill's angles and hilite, and the
// field's origin and length (beyond the shape's own length). Gradient 1 is set to angle 30,
// hilite 20 and 10%, origin 5% and 7%, length 40%; gradient 2 to 90, 50 and 30%, 11% and 13%, 70%.
struct Placed {
    float angle, hiliteAngle, hiliteLength, originX, originY, length;
};

TEST(GradientLink, MovesEveryPlacementOfEveryRepeat) {
    struct Case {
        const char* name;
        int32_t link;
        std::vector<Placed> repeats;
    };
    const Placed own{90, 50, 0.3f, 0.11f, 0.13f, 0.7f}, copied{30, 20, 0.1f, 0.05f, 0.07f, 0.4f};
    const Case cases[] = {
        {"no link", 0, {own, own, own}},
        {"link 2 to 1", 1, {copied, copied, copied}},
        {"perpendicular keeps its origin",
         2,
         {{120, 20, 0.1f, 0.11f, 0.13f, 0.4f}, {120, 20, 0.1f, 0.11f, 0.13f, 0.4f}}},
        {"increment adds up, length copied",
         3,
         {{120, 70, 0.4f, 0.16f, 0.2f, 0.4f},
          {150, 90, 0.5f, 0.21f, 0.27f, 0.4f},
          {180, 110, 0.6f, 0.26f, 0.34f, 0.4f}}},
        {"50% halves all but the origin",
         4,
         {{15, 10, 0.05f, 0.11f, 0.13f, 0.2f}, {15, 10, 0.05f, 0.11f, 0.13f, 0.2f}}},
        {"increased 2: factors 1, 1, 2, 6",
         5,
         {own,
          {90, 50, 0.1f, 0.11f, 0.13f, 0.7f},
          {180, 100, 0.2f, 0.11f, 0.13f, 1.4f},
          {540, 300, 0.3f, 0.11f, 0.13f, 4.2f}}},
        {"angle factor: 2, 1, 2, 3",
         6,
         {{60, 40, 0.3f, 0.11f, 0.13f, 0.7f},
          {30, 20, 0.3f, 0.11f, 0.13f, 0.7f},
          {60, 40, 0.3f, 0.11f, 0.13f, 0.7f},
          {90, 60, 0.3f, 0.11f, 0.13f, 0.7f}}},
        {"unknown link", 7, {own, own}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureSession rig(doc::ColorModel::gray, kSource);
        TextureParams& p = rig.params();
        useTwoStopGradients(p);
        p.link = c.link;
        p.angle1 = 30, p.hiliteAngle1 = 20, p.hiliteAmount1 = 10;
        p.originX1 = 5, p.originY1 = 7, p.length1 = 40;
        p.angle2 = 90, p.hiliteAngle2 = 50, p.hiliteAmount2 = 30;
        p.originX2 = 11, p.originY2 = 13, p.length2 = 70;
        p.fillRepeats = static_cast<int32_t>(c.repeats.size());
        std::vector<float> draws = twoStopDraws(1 + p.fillRepeats);
        // Halving gradient 1's two positions would leave gradient 2 one: give it four.
        if (c.link == 4) {
            p.lines1 = 2;
            draws.push_back(0.5f);  // its one pass, refused by the chance
        }
        // Links 1, 2 and 4 also copy or halve the create chance of gradient 1 (0): no change.
        rig.go(draws);

        const doc::PaintField& one = rig.gradient1Field();
        EXPECT_EQ(rig.gradientFillOf(one).angle, 30);
        const float shapeLength = one.placement.length - 0.4f;
        const auto fills = rig.gradient2Fields();
        ASSERT_EQ(fills.size(), c.repeats.size());
        for (size_t i = 0; i < fills.size(); ++i) {
            SCOPED_TRACE("repeat " + std::to_string(i));
            const Placed& e = c.repeats[i];
            const doc::GradientFill& fill = rig.gradientFillOf(*fills[i]);
            EXPECT_NEAR(fill.angle, e.angle, 1e-3f);
            EXPECT_NEAR(fill.hiliteAngle, e.hiliteAngle, 1e-3f);
            EXPECT_NEAR(fill.hiliteLength, e.hiliteLength, 1e-5f);
            EXPECT_NEAR(fills[i]->placement.originX, e.originX, 1e-5f);
            EXPECT_NEAR(fills[i]->placement.originY, e.originY, 1e-5f);
            EXPECT_NEAR(fills[i]->placement.length - shapeLength, e.length, 1e-4f);
        }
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

// Linked, gradient 2 also jitters its end stops as gradient 1 does: a chance draw, then a sign
// and an amount for the one gray channel, at each end.
TEST(GradientLink, CopiesTheStopJitter) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    useTwoStopGradients(p);
    p.link = 1;
    p.randomCreate1 = 100;
    p.stopJitter1 = 20;
    p.stopJitter2 = 0;
    // At each end: let through, add (0.25 is at most a half), a half of 0.2.
    std::vector<float> draws = lineDraws(1, 0, 0.5f, 0.25f, 0.5f);
    append(draws, lineDraws(1, 0, 0.5f, 0.25f, 0.5f));
    rig.go(draws);
    for (const doc::PaintField* field : {&rig.gradient1Field(), rig.gradient2Fields().at(0)}) {
        const doc::Gradient& line = rig.gradientOf(*field);
        ASSERT_EQ(line.stops.size(), 2u);
        EXPECT_NEAR(std::get<doc::GrayColor>(line.stops[0].color).gray, 0.2f, 1e-6f);
        EXPECT_NEAR(std::get<doc::GrayColor>(line.stops[1].color).gray, 1.0f, 1e-6f);
    }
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
    const Case cases[] = {{-1, 90}, {0, 90}, {1, 9},  {2, 27}, {3, 45},  {4, 63}, {5, 81},
                          {6, 9},   {7, 27}, {8, 45}, {9, 63}, {10, 81}, {11, 90}};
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
