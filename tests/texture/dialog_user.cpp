/*
 * Plays a test's callback on an open dialog and gives tests the means to read what it shows. A
 * test may fill the block first; playDialog() then wraps the callback in a driver and passes it to
 * the plug-in's parameter call. Blocks can be compared afterwards, bit for bit.
 */
#include "tests/texture/dialog_user.h"

#include <cstring>

namespace nql::testing {

std::string DialogUser::selectedText(int32_t id) {
    const host::DialogItem& popup = item(id);
    return popup.selected ? popup.entries.at(*popup.selected).text : "";
}

std::vector<int32_t> DialogUser::shownIds() {
    std::vector<int32_t> ids;
    for (host::DialogItem* candidate : manager.items(dialog)) {
        if (candidate->visible) ids.push_back(candidate->id);
    }
    return ids;
}

// Writes settings only; the other fields keep what the caller's block held. Number fields that
// come as a 1 and a 2 differ, such as lines1 33 and lines2 44, so swapped gradients show; the
// flags are 1 on both sides and cannot show that.
void useUnusualSettings(TextureParams& p) {
    p.activePage = 5;
    p.lines1 = 33;
    p.skip1 = 3;
    p.create1 = 4;
    p.width = 320;
    p.height = 240;
    p.offsetX = 15;
    p.offsetY = -25;
    p.randomCreate1 = 70;
    p.randomCreate2 = 60;
    p.minStop1 = 10;
    p.maxStop1 = 90;
    p.zoom1 = 85;
    p.zoom2 = 75;
    p.hiliteAngle1 = 30;
    p.hiliteAngle2 = -45;
    p.hiliteAmount2 = 20;
    p.hiliteAmount1 = 35;
    p.angle1 = 12;
    p.length1 = 100;
    p.originX1 = 5;
    p.originY1 = -5;
    p.midpoint1 = 40;
    p.stopJitter1 = 12;
    p.addToSymbols = 1;
    p.noPermanentStyle = 1;
    p.useOriginal1 = 1;
    p.useOriginal2 = 1;
    p.randomAngle1 = 1;
    p.randomLength1 = 1;
    p.randomOpacity1 = 1;
    p.randomLines1 = 1;
    p.randomHilite1 = 1;
    p.preset = 9;
    p.lines2 = 44;
    p.fillRepeats = 3;
    p.skip2 = 2;
    p.stopJitter2 = 8;
    p.create2 = 5;
    p.fadeCenter1 = 20;
    p.fadeCenter2 = 30;
    p.minStop2 = 5;
    p.viewZoom = 250;
    p.maxStop2 = 95;
    p.angle2 = 33;
    p.length2 = 120;
    p.originX2 = 7;
    p.originY2 = -7;
    p.midpoint2 = 60;
    p.randomAngle2 = 1;
    p.randomLength2 = 1;
    p.randomHilite2 = 1;
    p.randomOpacity2 = 1;
    p.randomLines2 = 1;
    p.fillOverlay = 4;
    p.blendMode = 9;
    p.stopsMode = 3;
    p.shape = 6;
    p.combine = 2;
    p.link = 3;
    p.gradientType1 = 1;
    p.gradientType2 = 2;
    p.overlay1 = 5;
    p.overlay2 = 6;
    p.overlay1ParamA = 1;
    p.overlay1ParamB = 2;
    p.overlay2ParamA = 3;
    p.overlay2ParamB = 4;
    p.preview = 0;
}

void expectSameBlock(const TextureParams& actual, const TextureParams& expected) {
    // 77 words of 4 bytes, 308 in all. The assertion stops the build if the block changes size;
    // the loop's bound must then change too.
    int32_t a[77], e[77];
    static_assert(sizeof a == sizeof(TextureParams));
    std::memcpy(a, &actual, sizeof a);
    std::memcpy(e, &expected, sizeof e);
    for (size_t word = 0; word < 77; ++word) {
        float af, ef;
        std::memcpy(&af, &a[word], 4);
        std::memcpy(&ef, &e[word], 4);
        // Compares bits, so 0.0 and -0.0 count as different; the float readings serve only the
        // message. EXPECT lets the loop go on to report later differences.
        EXPECT_EQ(a[word], e[word])
            << "field " << word + 1 << " (as floats " << af << ", " << ef << ")";
    }
}

NqlResult playDialog(TextureSession& rig, const std::function<void(DialogUser&)>& play,
                     bool cancel) {
    rig.params();
    rig.openCall();
    PlayingDriver driver(play, cancel);
    return rig.getParameters(&driver);
}

}  // namespace nql::testing
