// The parameter block and the "AI Get Parameters" flow: defaults on first use, edits kept by OK,
// everything put back by Cancel, and the host's failures.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "host/dialogs/dialog_driver.h"
#include "shell/api/core_suites.h"
#include "shell/api/suite_names.h"
#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

// Plays the user: changes something while the dialog is open, then presses OK or Cancel.
class EditingDriver : public host::HeadlessDriver {
  public:
    EditingDriver(bool cancel, std::function<void()> edit)
        : HeadlessDriver(cancel), edit_(std::move(edit)) {}
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        edit_();
        HeadlessDriver::drive(manager, dialog);
    }

  private:
    std::function<void()> edit_;
};

NqlResult runDialog(EffectsSession& s, bool cancel, std::function<void()> edit) {
    if (!s.document().transactionOpen()) {
        EXPECT_TRUE(s.document().beginTransaction().ok());
    }
    EditingDriver driver(cancel, std::move(edit));
    s.session.setDialogDriver(&driver);
    const NqlResult result = s.session.sendFilter(*s.filter, kSelectorGetParameters);
    s.session.setDialogDriver(nullptr);
    return result;
}

struct ColorModelCase {
    doc::ColorModel model;
    float invertValue;   // the colour scale
    float replaceValue;  // the colour value
};

class EffectsDefaultsByModel : public ::testing::TestWithParam<ColorModelCase> {};

TEST_P(EffectsDefaultsByModel, ColourValuesFollowTheDocumentsModel) {
    EffectsSession s(GetParam().model);
    ASSERT_EQ(s.openDialog(), kNoError);
    const EffectsParams* p = s.params();
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p->invertValue[k], GetParam().invertValue) << k;
        EXPECT_EQ(p->replaceValue[k], GetParam().replaceValue) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, EffectsDefaultsByModel,
                         ::testing::Values(ColorModelCase{doc::ColorModel::rgb, 255, 255},
                                           ColorModelCase{doc::ColorModel::cmyk, 100, 0},
                                           ColorModelCase{doc::ColorModel::gray, 100, 0}));

TEST(EffectsParameters, FirstUseWritesTheDefaultsTheDialogOpensOn) {
    EffectsSession s;
    // Cancel puts back the block as it was before the dialog's own bookkeeping touched it.
    ASSERT_EQ(s.openDialog(/*cancel=*/true), kStopCode);
    ASSERT_NE(s.filter->params, nullptr);
    EXPECT_EQ(s.session.memory().handleSize(s.filter->params), 392);
    const EffectsParams& p = *s.params();
    EXPECT_EQ(p.activePage, 1);
    EXPECT_EQ(p.effect, kEffectAverage);
    EXPECT_EQ(p.averagePreset, 0);
    EXPECT_EQ(p.stopsToAdd, 0);
    EXPECT_EQ(p.preview, 1);
    EXPECT_EQ(p.previewBuilt, 0);
    EXPECT_EQ(p.length, 200);
    EXPECT_EQ(p.midpointBlur, 50);
    EXPECT_EQ(p.applyMidpointBlur, 1);
    const float matrix[6] = {105, 105, 100, 100, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(p.matrix[k], matrix[k]) << k;
    EXPECT_EQ(p.lineCount, 10);
    EXPECT_EQ(p.maxStops, 10);
    EXPECT_EQ(p.colorSpread, 1000);
    EXPECT_EQ(p.rampGap, 10);
    EXPECT_EQ(p.shiftStops, 5);
    EXPECT_EQ(p.fade, -1);
    EXPECT_EQ(p.interpolate, -1);
    EXPECT_EQ(p.randomApply, 100);
    EXPECT_EQ(p.lineZoom, 100);
    EXPECT_EQ(p.lightPercent, 100);
    EXPECT_EQ(p.viewZoom, 100);
    EXPECT_EQ(p.maximumStop, 100);
    EXPECT_EQ(p.skipCount, 0);
    EXPECT_EQ(p.createCount, 1);
    EXPECT_EQ(p.typeLeave, 1);
    EXPECT_EQ(p.typeRadial + p.typeLinear + p.typeRandom, 0);
    const int32_t invertChannels[4] = {1, 1, 1, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(p.invertChannel[k], invertChannels[k]) << k;
    EXPECT_EQ(p.shownEffect, kNoShownEffect);
    EXPECT_EQ(p.dialogBoundsValid, 0);
    EXPECT_GE(p.presetIndex, 0);  // the presets popup needs a valid entry
    EXPECT_LE(p.presetIndex, 13);
}

TEST(EffectsParameters, ASecondUseKeepsTheStoredValuesAndLaysThePagesOutAfresh) {
    EffectsSession s;
    ASSERT_EQ(s.openDialog(), kNoError);
    s.commit();
    EffectsParams& p = *s.params();
    p.activePage = 3;
    p.effect = kEffectLines;
    p.presetIndex = 5;
    p.dialogBoundsValid = 1;
    p.dialogLeft = 10;
    p.dialogTop = 20;
    p.dialogRight = 500;
    p.dialogBottom = 320;
    p.shownEffect = kEffectLines;
    p.length = 77;
    MemoryHandle before = s.filter->params;

    ASSERT_EQ(s.openDialog(), kNoError);
    EXPECT_EQ(s.filter->params, before);  // allocated once
    EXPECT_EQ(p.activePage, 3);
    EXPECT_EQ(p.effect, kEffectLines);
    EXPECT_EQ(p.presetIndex, 5);
    EXPECT_EQ(p.dialogLeft, 10);
    EXPECT_EQ(p.dialogBottom, 320);
    EXPECT_EQ(p.length, 77);
    // Laid out afresh although the block claimed the pages showed Lines already: page 3 shows,
    // page 1 does not.
    ASSERT_FALSE(s.session.shown().empty());
    std::set<int32_t> shownIds;
    for (const auto& item : s.session.shown().back().dialog.items) shownIds.insert(item.id);
    EXPECT_TRUE(shownIds.contains(18));
    EXPECT_FALSE(shownIds.contains(8));
}

TEST(EffectsParameters, OkKeepsTheEditsAndTheCollectedSelection) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(2)));
    s.addGradientPath(s.addGradient(evenStops(3)));
    ASSERT_EQ(s.openDialog(), kNoError);
    EffectsParams& p = *s.params();
    const NqlResult result = runDialog(s, false, [&] {
        p.effect = kEffectInvert;
        p.jitter = 12;
    });
    EXPECT_EQ(result, kNoError);
    EXPECT_EQ(p.effect, kEffectInvert);
    EXPECT_EQ(p.jitter, 12);
    ASSERT_NE(s.globals(), nullptr);
    EXPECT_EQ(s.globals()->selectedCount, 2);
    ASSERT_NE(s.globals()->selectedArt, nullptr);
    // The host's list, in its own order; the run visits it from the end.
    const auto* list = static_cast<const ArtRef*>(*s.globals()->selectedArt);
    EXPECT_EQ(list[0].id, art.value);
}

TEST(EffectsParameters, CancelTakesThePreviewsBackRestoresTheBlockAndReleasesTheCache) {
    EffectsSession s;
    const auto art = s.addGradientPath(s.addGradient(evenStops(3)));
    ASSERT_EQ(s.openDialog(), kNoError);
    s.commit();
    EffectsParams& p = *s.params();
    p.activePage = 2;
    p.effect = kEffectColors;
    const EffectsParams before = p;

    const NqlResult result = runDialog(s, true, [&] {
        // What previews and edits leave behind while the dialog is open.
        EXPECT_EQ(s.globals()->selectedCount, 1);
        ASSERT_TRUE(s.document().setOpacity(art, 0.25f).ok());
        p.activePage = 5;
        p.effect = kEffectZapStops;
        p.lineCount = 300;
        p.previewBuilt = 1;
    });
    EXPECT_EQ(result, kStopCode);
    EXPECT_EQ(s.pathOf(art).opacity, 1.0f);
    EXPECT_EQ(p.activePage, 2);
    EXPECT_EQ(p.effect, kEffectColors);
    EXPECT_EQ(p.lineCount, before.lineCount);
    EXPECT_EQ(p.previewBuilt, 0);
    EXPECT_EQ(s.globals()->selectedCount, -1);
    EXPECT_EQ(s.globals()->selectedArt, nullptr);
    // Only the parameter block is left: the list the first dialog collected was given back when
    // the second collected its own, and that one on Cancel.
    EXPECT_EQ(s.session.memory().handleCount(), 1u);
    EXPECT_TRUE(s.session.shown().size() >= 1);  // the dialog itself; STOP shows no error
    for (const auto& shown : s.session.shown()) EXPECT_FALSE(shown.isAlert);
}

TEST(EffectsParameters, AFailedUndoOnCancelKeepsTheCancelledValues) {
    EffectsSession s;
    ASSERT_EQ(s.openDialog(), kNoError);
    s.commit();
    EffectsParams& p = *s.params();
    const NqlResult result = runDialog(s, true, [&] {
        p.effect = kEffectLightness;
        // The first preview has taken its undo; the next one is the cancel's.
        s.session.faults().arm("AI Undo Suite.undoFilterChanges", kHostFailureCode, 1);
    });
    EXPECT_EQ(result, kHostFailureCode);
    EXPECT_EQ(p.effect, kEffectLightness);
}

TEST(EffectsParameters, ARefusedBlockIsTheHostsCodeAndLeavesNoBlock) {
    EffectsSession s;
    s.session.faults().arm("AI MdMemory Suite.newHandle", kHostOutOfMemory, 1);
    EXPECT_EQ(s.openDialog(), kHostOutOfMemory);
    EXPECT_EQ(s.filter->params, nullptr);
}

// A memory suite that answers success without handing out a handle.
NqlResult newHandleGivingNothing(int32_t, MemoryHandle* handle) {
    *handle = nullptr;
    return kNoError;
}
NqlResult disposeNothing(MemoryHandle) {
    return kNoError;
}

TEST(EffectsParameters, SuccessWithoutABlockIsOutOfMemory) {
    EffectsSession s;
    const MemorySuite giving{newHandleGivingNothing, disposeNothing};
    s.session.suites().add(kMemorySuiteId, &giving);
    EXPECT_EQ(s.openDialog(), kNoMemoryCode);
    EXPECT_EQ(s.filter->params, nullptr);
}

TEST(EffectsParameters, ADialogTheHostCannotRunIsAFailureNotACancel) {
    EffectsSession s;
    s.addGradientPath(s.addGradient(evenStops(2)));
    ASSERT_EQ(s.openDialog(), kNoError);  // holds the selection until a run or a cancel
    s.session.faults().arm("ADM Dialog Suite.modal", kNotFoundCode, 1);
    EXPECT_EQ(s.openDialog(), kNotFoundCode);
    EXPECT_EQ(s.globals()->selectedCount, -1);
}

}  // namespace
}  // namespace nql::testing
