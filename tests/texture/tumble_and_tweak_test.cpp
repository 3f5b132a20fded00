// "Tumble" and "Tweak" with scripted draws: every draw in its order and scaling, what each
// keeps, and the page refresh's read-back of values outside a control's range.
#include <gtest/gtest.h>

#include "tests/texture/dialog_user.h"

namespace nql::testing {
namespace {

const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// Draws in the order the randomiser takes them: a chance that lets its step run, and values.
struct Draws {
    std::vector<float> list;
    void pass() { list.push_back(0.99f); }  // 99 beats every threshold
    void fail() { list.push_back(0.5f); }   // 50 beats none of them
    void values(std::initializer_list<float> rs) { list.insert(list.end(), rs); }
    void passThen(std::initializer_list<float> rs) {
        pass();
        values(rs);
    }
};

// The fields "Tumble" resets before it draws.
void tumbleReset(TextureParams& p) {
    p.fillRepeats = 1;
    p.lines1 = p.lines2 = 6;
    p.minStop1 = p.minStop2 = 0;
    p.maxStop1 = p.maxStop2 = 100;
    p.angle1 = 0;
    p.angle2 = 90;
    p.length1 = p.originX1 = p.originY1 = p.length2 = p.originX2 = p.originY2 = 0;
    p.stopJitter1 = p.stopJitter2 = 0;
    p.midpoint1 = p.midpoint2 = 50;
    p.skip1 = p.skip2 = 0;
    p.create1 = p.create2 = 1;
    p.hiliteAngle1 = p.hiliteAmount1 = p.hiliteAngle2 = p.hiliteAmount2 = 0;
    p.blendMode = 1;
    p.stopsMode = p.combine = 0;
    p.fillOverlay = 17;
    p.overlay1 = p.overlay2 = 0;
    p.overlay1ParamA = p.overlay1ParamB = p.overlay2ParamA = p.overlay2ParamB = 0;
    p.randomCreate1 = p.randomCreate2 = p.zoom1 = p.zoom2 = 100;
    p.fadeCenter1 = p.fadeCenter2 = -1;
    p.useOriginal1 = p.useOriginal2 = 0;
    p.previewBuilt = 0;
}

// Runs `press` on a dialog over the unusual settings ("Preview" off, so the refresh draws
// nothing) with exactly `draws` scripted; `expect` turns the block from before into the one
// expected after.
void pressWithDraws(const char* button, const std::vector<float>& draws,
                    const std::function<void(TextureParams&)>& expect) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    useUnusualSettings(rig.params());
    playDialog(rig, [&](DialogUser& user) {
        TextureParams expected = user.params();
        expect(expected);
        rig.random().script(draws);
        user.click(button);
        EXPECT_EQ(rig.random().drawCount(), draws.size());
        EXPECT_EQ(rig.random().scriptedLeft(), 0u);
        expectSameBlock(user.params(), expected);
        EXPECT_EQ(rig.document().artCount(), 0u);
    });
}

TEST(Tumble, TakesEveryDrawInItsOrderAndScaling) {
    Draws d;
    d.passThen({0.5f});                                     // 1: fillRepeats 1 + trunc(1.5)
    d.passThen({0.5f});                                     // 2: fillRepeats 1 + trunc(3.5)
    d.values({0.42f});                                      // 3: lines1 1 + trunc(10.5)
    d.passThen({0.1f, 0.5f});                               // 4: minStop1, maxStop1
    d.values({0.25f});                                      // 5: angle1
    d.values({0.5f});                                       // 6: length1
    d.passThen({0.75f, 0.25f, 0.125f, 0.5f});               // 7: origin 1
    d.passThen({0.5f, 0.25f});                              // 8: stopJitter1
    d.passThen({0.625f});                                   // 9: midpoint1
    d.passThen({0.5f, 0.75f});                              // 10: skip1, create1
    d.passThen({0.5f, 0.375f});                             // 11: hilite 1
    d.values({0.3f});                                       // 12: lines2 1 + trunc(7.5)
    d.passThen({0.25f, 0.25f});                             // 13: minStop2, maxStop2
    d.passThen({1.0f, 0.5f});                               // 14: stopJitter2
    d.values({0.125f});                                     // 15: angle2
    d.values({0.25f});                                      // 16: length2
    d.passThen({0.5f, 0.75f, 0.25f, 0.125f});               // 17: origin 2
    d.passThen({0.75f});                                    // 18: midpoint2
    d.passThen({0.25f, 0.5f});                              // 19: skip2, create2
    d.passThen({0.75f, 0.625f});                            // 20: hilite 2
    d.passThen({0.125f, 0.875f});                           // 21: fade centres
    d.passThen({0.5f});                                     // 22: blendMode trunc(8.5)
    d.passThen({0.75f});                                    // 23: stopsMode trunc(7.5)
    d.passThen({0.5f});                                     // 24: combine trunc(5.5)
    d.passThen({0.25f, 0.5f, 0.5f, 0.25f, 0.75f, 0.875f});  // 25: overlays
    d.passThen({0.5f});                                     // 26: fillOverlay trunc(9)
    d.values({0.79f});                                      // 27: just short of 80: kept
    d.passThen({0.75f});                                    // 28: randomCreate2
    d.passThen({0.25f});                                    // 29: zoom1
    d.passThen({0.5f});                                     // 30: zoom2
    d.pass();                                               // 31: useOriginal1
    d.fail();                                               // 32: useOriginal2 stays 0
    pressWithDraws("Tumble", d.list, [](TextureParams& p) {
        tumbleReset(p);
        p.fillRepeats = 4;
        p.lines1 = 11;
        p.minStop1 = 10;
        p.maxStop1 = 65;
        p.angle1 = 90;
        p.length1 = 350;
        p.originX1 = 100;
        p.originY1 = -75;
        p.stopJitter1 = 75;
        p.midpoint1 = 62.5f;
        p.skip1 = 2;
        p.create1 = 4;
        p.hiliteAngle1 = 180;
        p.hiliteAmount1 = 37.5f;
        p.lines2 = 8;
        p.minStop2 = 25;
        p.maxStop2 = 47.5f;
        p.stopJitter2 = 150;
        p.angle2 = 45;
        p.length2 = 175;
        p.originX2 = -50;
        p.originY2 = 25;
        p.midpoint2 = 75;
        p.skip2 = 1;
        p.create2 = 3;
        p.hiliteAngle2 = 270;
        p.hiliteAmount2 = 62.5f;
        p.fadeCenter1 = 12.5f;
        p.fadeCenter2 = 87.5f;
        p.blendMode = 8;
        p.stopsMode = 7;
        p.combine = 5;
        p.overlay1 = 5;
        p.overlay2 = 11;
        p.overlay1ParamA = 2;
        p.overlay1ParamB = 1;
        p.overlay2ParamA = 3;
        p.overlay2ParamB = 4;
        p.fillOverlay = 9;
        p.randomCreate2 = 75;
        p.zoom1 = 40;
        p.zoom2 = 60;
        p.useOriginal1 = 1;
        p.useOriginal2 = 0;
    });
}

TEST(Tumble, WithEveryChanceRefusedResetsAndDrawsOnlyTheUnconditionalSteps) {
    // 32 draws of 0: the lines come out as 1, below spin edit 8's minimum, and the refresh reads
    // back the 2 the controls kept; angle 2 is drawn as 0 after its reset to 90. Size, shape,
    // link, gradient types, "[R]" boxes, view zoom, page, preset and "Preview" keep their values.
    pressWithDraws("Tumble", std::vector<float>(32, 0.0f), [](TextureParams& p) {
        tumbleReset(p);
        p.lines1 = p.lines2 = 2;
        p.angle2 = 0;
    });
}

TEST(Tumble, ADrawOfOneStaysInsideEveryPopup) {
    // 76 draws of 1: every step runs; blend mode 16 and fill overlay 17, not 17 and 18.
    pressWithDraws("Tumble", std::vector<float>(76, 1.0f), [](TextureParams& p) {
        tumbleReset(p);
        p.fillRepeats = 8;
        p.lines1 = p.lines2 = 26;
        p.minStop1 = p.minStop2 = 100;
        p.maxStop1 = p.maxStop2 = 100;
        p.angle1 = p.angle2 = 360;
        p.length1 = p.length2 = 700;
        p.midpoint1 = p.midpoint2 = 87;  // 100 drawn, kept at the control's maximum
        p.skip1 = p.skip2 = 5;
        p.create1 = p.create2 = 6;
        p.hiliteAngle1 = p.hiliteAngle2 = 360;
        p.hiliteAmount1 = p.hiliteAmount2 = 100;
        p.fadeCenter1 = p.fadeCenter2 = 100;
        p.blendMode = 16;
        p.stopsMode = 9;
        p.combine = 10;
        p.overlay1 = p.overlay2 = 21;
        p.overlay1ParamA = p.overlay1ParamB = p.overlay2ParamA = p.overlay2ParamB = 5;
        p.fillOverlay = 17;
        p.useOriginal1 = p.useOriginal2 = 1;
    });
}

TEST(Tumble, EndsWithAPreviewWhenPreviewIsOn) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    playDialog(rig, [&](DialogUser& user) {
        const int redraws = rig.session.redrawCount();
        rig.random().script(std::vector<float>(32, 0.0f));
        user.click("Tumble");
        EXPECT_GT(rig.random().drawCount(), 32u);  // the generator drew after Tumble
        EXPECT_EQ(rig.session.redrawCount(), redraws + 1);
        EXPECT_EQ(user.params().previewBuilt, 1);
        EXPECT_EQ(rig.document().artCount(), 1u);
    });
}

TEST(Tweak, DrawsOnlyTheGeometryOfBothGradients) {
    Draws d;
    d.values({0.42f, 0.25f, 0.5f});            // lines1, angle1, length1
    d.passThen({0.75f, 0.25f, 0.125f, 0.5f});  // origin 1
    d.passThen({0.5f, 0.375f});                // hilite 1
    d.values({0.3f, 0.125f, 0.25f});           // lines2, angle2, length2
    d.passThen({0.5f, 0.75f, 0.25f, 0.125f});  // origin 2
    d.passThen({0.75f, 0.625f});               // hilite 2
    // No popup, check box, size, stop setting or preset changes.
    pressWithDraws("Tweak", d.list, [](TextureParams& p) {
        p.lines1 = 11;
        p.angle1 = 90;
        p.length1 = 350;
        p.originX1 = 100;
        p.originY1 = -75;
        p.hiliteAngle1 = 180;
        p.hiliteAmount1 = 37.5f;
        p.lines2 = 8;
        p.angle2 = 45;
        p.length2 = 175;
        p.originX2 = -50;
        p.originY2 = 25;
        p.hiliteAngle2 = 270;
        p.hiliteAmount2 = 62.5f;
        p.previewBuilt = 0;
    });
}

TEST(Tweak, KeepsTheOriginsAndHilitesWhoseChanceFails) {
    Draws d;
    d.values({0.42f, 0.25f, 0.5f});
    d.fail();
    d.fail();
    d.values({0.3f, 0.125f, 0.25f});
    d.fail();
    d.fail();
    pressWithDraws("Tweak", d.list, [](TextureParams& p) {
        p.lines1 = 11;
        p.angle1 = 90;
        p.length1 = 350;
        p.lines2 = 8;
        p.angle2 = 45;
        p.length2 = 175;
    });
}

}  // namespace
}  // namespace nql::testing
