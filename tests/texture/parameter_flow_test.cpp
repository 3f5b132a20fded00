// "AI Get Parameters" and "AI Go" of the texture filter: the block on first use, the dialog
// around it, what OK keeps and Cancel takes back, and "AI Go" after a preview or without one.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/dialogs/dialog_manager.h"
#include "host/runtime/filter_call.h"
#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

// Plays the user: edits the block the way the dialog's controls would, optionally changes the
// document the way a preview would, then ends the dialog with OK or Cancel.
class EditingDriver : public host::DialogDriver {
  public:
    // The item id decides how the dialog ends. The edit may be null, for a user who touches
    // nothing.
    EditingDriver(int32_t endWith, std::function<void(TextureParams&)> edit)
        : endWith_(endWith), edit_(std::move(edit)) {}
    // Left empty unless a test sets it. The tests' lambdas hold the session by reference, so it
    // must outlive the driver's use.
    std::function<void()> alsoChangeDocument;
    // The pointer the dialog was given, kept for comparison with the block; null until the dialog
    // has been driven.
    void* userData = nullptr;

    // Edits and document changes must come before endModal, so that they are in place when the
    // caller decides to keep them or take them back.
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        userData = dialog.userData;
        // The cast relies on the dialog carrying the parameter block itself as user data, which
        // the first test below checks.
        if (edit_) edit_(*static_cast<TextureParams*>(dialog.userData));
        if (alsoChangeDocument) alsoChangeDocument();
        manager.endModal(dialog, endWith_);
    }

  private:
    int32_t endWith_;
    std::function<void(TextureParams&)> edit_;
};

const std::vector<doc::GradientStop> kSource = {grayStop(0, 0.1f), grayStop(100, 0.9f)};

// The block is not touched through rig.params() beforehand, so this call is the one that has to
// allocate it.
TEST(FirstUse, AllocatesTheBlockWithItsDefaultsAndShowsTheDialog) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    // Cancelled, so that the block is what the first use wrote before the dialog opened.
    EditingDriver driver(kCancelItemId, nullptr);
    ASSERT_EQ(rig.getParameters(&driver), kStopCode);
    // The block is reached through a handle, dereferenced twice in effect below, so a null one
    // must end the test here.
    ASSERT_NE(rig.filter->params, nullptr);
    EXPECT_EQ(driver.userData, *rig.filter->params);  // the dialog works on the block itself

    // Every default in field order; the fields without one (preset, run flag, the dialog's
    // place) start at 0.
    const TextureParams expected = {.activePage = 1,
                                    .lines1 = 6,
                                    .skip1 = 0,
                                    .create1 = 1,
                                    .width = 600,
                                    .height = 600,
                                    .offsetX = 0,
                                    .offsetY = 0,
                                    .randomCreate1 = 100,
                                    .randomCreate2 = 100,
                                    .minStop1 = 0,
                                    .maxStop1 = 100,
                                    .zoom1 = 100,
                                    .zoom2 = 100,
                                    .hiliteAngle1 = 0,
                                    .hiliteAngle2 = 0,
                                    .hiliteAmount2 = 0,
                                    .hiliteAmount1 = 0,
                                    .angle1 = 0,
                                    .length1 = 0,
                                    .originX1 = 0,
                                    .originY1 = 0,
                                    .midpoint1 = 50,
                                    .stopJitter1 = 0,
                                    .addToSymbols = 0,
                                    .noPermanentStyle = 0,
                                    .useOriginal1 = 0,
                                    .useOriginal2 = 0,
                                    .randomAngle1 = 0,
                                    .randomLength1 = 0,
                                    .randomOpacity1 = 0,
                                    .randomLines1 = 0,
                                    .randomHilite1 = 0,
                                    .preset = 0,
                                    .lines2 = 6,
                                    .fillRepeats = 1,
                                    .skip2 = 0,
                                    .stopJitter2 = 0,
                                    .create2 = 1,
                                    .fadeCenter1 = -1,
                                    .fadeCenter2 = -1,
                                    .minStop2 = 0,
                                    .viewZoom = 100,
                                    .maxStop2 = 100,
                                    .angle2 = 90,
                                    .length2 = 0,
                                    .originX2 = 0,
                                    .originY2 = 0,
                                    .midpoint2 = 50,
                                    .randomAngle2 = 0,
                                    .randomLength2 = 0,
                                    .randomHilite2 = 0,
                                    .randomOpacity2 = 0,
                                    .randomLines2 = 0,
                                    .fillOverlay = 17,
                                    .blendMode = 1,
                                    .stopsMode = 0,
                                    .shape = 0,
                                    .combine = 0,
                                    .link = 0,
                                    .gradientType1 = 0,
                                    .gradientType2 = 0,
                                    .lastGradient = GradientRef{0},
                                    .overlay1 = 0,
                                    .overlay2 = 0,
                                    .overlay1ParamA = 0,
                                    .overlay1ParamB = 0,
                                    .overlay2ParamA = 0,
                                    .overlay2ParamB = 0,
                                    .preview = 1,
                                    .finalRun = 0,
                                    .previewBuilt = 0,
                                    .dialogLeft = 0,
                                    .dialogTop = 0,
                                    .dialogRight = 0,
                                    .dialogBottom = 0,
                                    .dialogBoundsValid = 0};
    // Both blocks are read as 32-bit words, which takes in all fields without naming them. This
    // relies on each field filling exactly one word.
    const auto* actual = reinterpret_cast<const uint32_t*>(&rig.params());
    const auto* wanted = reinterpret_cast<const uint32_t*>(&expected);
    // The message counts from 1, so a difference in word 0 is reported as field 1.
    for (size_t word = 0; word < sizeof(TextureParams) / 4; ++word) {
        EXPECT_EQ(actual[word], wanted[word]) << "field " << word + 1;
    }

    ASSERT_EQ(rig.session.shown().size(), 1u);
    const host::ShownDialog& shown = rig.session.shown()[0].dialog;
    EXPECT_EQ(shown.name, "QP27_Weftblend");
    EXPECT_EQ(shown.resourceId, 16100);
    EXPECT_EQ(shown.closedBy, kCancelItemId);
}

// The stored values differ from the defaults, such as 33 lines against 6 and page 4 against 1, so
// writing the defaults again would change the bytes.
TEST(FirstUse, ASecondCallKeepsTheStoredValues) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    p.activePage = 4;
    p.preset = 7;
    p.lastGradient = GradientRef{rig.source.value};
    p.dialogLeft = 30;
    p.dialogTop = 40;
    p.dialogRight = 560;
    p.dialogBottom = 360;
    p.dialogBoundsValid = 1;
    p.lines1 = 33;
    // A copy, because p refers to the live block and would change along with it.
    const TextureParams before = p;
    // Cancel puts back what the call found; defaults written over the block would show.
    EditingDriver driver(kCancelItemId, nullptr);
    ASSERT_EQ(rig.getParameters(&driver), kStopCode);
    EXPECT_EQ(std::memcmp(&rig.params(), &before, sizeof before), 0);
}

// With no block there is nothing to show a dialog for: the host's code comes back unchanged, the
// handle stays null and the user sees one error.
TEST(FirstUse, AHandleTheHostRefusesIsReported) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.session.faults().arm("AI MdMemory Suite.newHandle", kHostOutOfMemory);
    EXPECT_EQ(rig.getParameters(), kHostOutOfMemory);
    EXPECT_EQ(rig.filter->params, nullptr);
    EXPECT_EQ(rig.errorsShown(), 1u);
}

// The counterpart of the Cancel test below: an edit and a new gradient made during the dialog must
// both outlive it.
TEST(DialogEnd, OkKeepsTheEditsAndTheDocument) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.params().preview = 0;  // no preview artwork of the dialog's own
    // Opened before the dialog, so that the new gradient belongs to the call and would be taken
    // back by anything but OK.
    rig.openCall();
    EditingDriver driver(kOkItemId, [](TextureParams& p) { p.lines1 = 77; });
    driver.alsoChangeDocument = [&] { (void)rig.document().newGradient(); };
    EXPECT_EQ(rig.getParameters(&driver), kNoError);
    EXPECT_EQ(rig.params().lines1, 77);
    // The source gradient and the one made by the driver. A preview would have added its own to
    // the count.
    EXPECT_EQ(rig.document().gradientCount(), 2u);
}

TEST(DialogEnd, AnythingButOkTakesBackTheCallAndRestoresTheBlock) {
    // Besides Cancel, 0 and 70 stand for endings that are neither button: only the OK item may
    // keep the changes.
    for (int32_t endWith : {kCancelItemId, 0, 70}) {
        SCOPED_TRACE(endWith);
        TextureSession rig(doc::ColorModel::gray, kSource);
        rig.params().lines1 = rig.params().lines2 = 1;
        rig.openCall();
        // The artwork of an earlier run of the same call goes too.
        std::vector<float> draws = lineDraws(1, 0);
        // One set of draws for each of the two gradients, with no pass between the end stops.
        append(draws, lineDraws(1, 0));
        rig.go(draws);
        // Makes sure there is artwork to take back; otherwise the count of 0 below would prove
        // nothing.
        ASSERT_EQ(rig.document().artCount(), 1u);
        // Copied after the run because "AI Go" writes flags into the block, and Cancel must return
        // to the state the dialog found.
        const TextureParams before = rig.params();

        // The edits include previewBuilt, which matters beyond the dialog: left at 1, it would
        // make a later "AI Go" keep a preview that is no longer there.
        EditingDriver driver(endWith, [](TextureParams& p) {
            p.lines1 = 77;
            p.activePage = 3;
            p.previewBuilt = 1;
        });
        driver.alsoChangeDocument = [&] { (void)rig.document().newGradient(); };
        EXPECT_EQ(rig.getParameters(&driver), kStopCode);

        EXPECT_EQ(rig.document().artCount(), 0u);
        // Only the source gradient is left: the two of the earlier run and the driver's own are
        // gone.
        EXPECT_EQ(rig.document().gradientCount(), 1u);
        EXPECT_EQ(rig.weftblendStyle(), nullptr);
        EXPECT_EQ(std::memcmp(&rig.params(), &before, sizeof before), 0);
        EXPECT_EQ(rig.errorsShown(), 0u);  // "STOP" is never shown
    }
}

// When the undo fails, its code replaces the stop code and is shown to the user. The block keeps
// 77 lines, so it is not restored while the document still holds the changes.
TEST(DialogEnd, AFailedTakeBackIsReportedAndKeepsTheDialogsValues) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.params();
    rig.openCall();
    rig.session.faults().arm("AI Undo Suite.undoFilterChanges", kBadParameterCode);
    EditingDriver driver(kCancelItemId, [](TextureParams& p) { p.lines1 = 77; });
    EXPECT_EQ(rig.getParameters(&driver), kBadParameterCode);
    EXPECT_EQ(rig.params().lines1, 77);
    EXPECT_EQ(rig.errorsShown(), 1u);
}

// A failed dialog also takes back the document changes, as Cancel does, but returns the host's
// code instead of the stop code and shows an error.
TEST(DialogEnd, ADialogTheHostCannotShowIsReportedNotTakenForCancel) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    const TextureParams before = rig.params();
    rig.openCall();
    (void)rig.document().newGradient();
    // Failing just once lets the error dialog open afterwards, which the count of one shown error
    // depends on.
    rig.session.faults().arm("ADM Dialog Suite.modal", kNotFoundCode, 1);  // not the error dialog
    EXPECT_EQ(rig.getParameters(), kNotFoundCode);
    EXPECT_EQ(std::memcmp(&rig.params(), &before, sizeof before), 0);
    EXPECT_EQ(rig.document().gradientCount(), 1u);
    EXPECT_EQ(rig.errorsShown(), 1u);
}

// Two-stop gradients, two draws each.
std::vector<float> smallRunDraws() {
    // Two gradients with two end stops each. Four draws are enough only with one line, a create
    // chance of 0 and a single fill repeat.
    return std::vector<float>(4, 0.5f);
}

TEST(GoAfterPreview, KeepsThePreviewedArtworkAndClearsTheFlag) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    p.lines1 = p.lines2 = 1;
    p.randomCreate1 = p.randomCreate2 = 0;
    rig.go(smallRunDraws());  // stands for the preview the dialog built
    // A full copy of the document, to compare contents after the second run and not just counts.
    const doc::Document previewed = rig.document();
    const int redraws = rig.session.redrawCount();

    // Set by hand, since no dialog runs between the two calls.
    rig.params().previewBuilt = 1;
    // No draws are supplied, because keeping the preview must not build anything.
    rig.go({});
    EXPECT_TRUE(sameContent(rig.document(), previewed));
    EXPECT_EQ(rig.params().previewBuilt, 0);
    EXPECT_EQ(rig.params().finalRun, 1);
    EXPECT_EQ(rig.session.redrawCount(), redraws);
}

// Both runs belong to the same call, so the second replaces the artwork of the first instead of
// adding to it.
TEST(GoWithoutPreview, TakesBackTheCallsEarlierArtworkThenBuildsWithoutRedraw) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    TextureParams& p = rig.params();
    p.lines1 = p.lines2 = 1;
    p.randomCreate1 = p.randomCreate2 = 0;
    // The count need not start at 0, so the check at the end compares against this value.
    const int redraws = rig.session.redrawCount();  // the first dialog's preview
    rig.go(smallRunDraws());
    rig.go(smallRunDraws());
    EXPECT_EQ(rig.document().artCount(), 1u);
    // The source gradient plus two from the second run. Had the first run stayed, there would be
    // five.
    EXPECT_EQ(rig.document().gradientCount(), 3u);
    EXPECT_TRUE(rig.document().findNamedStyle(" Weftblend Style"));
    // A second style name would mean that the first run's style was still there when the second
    // was made.
    EXPECT_FALSE(rig.document().findNamedStyle(" Weftblend Style 2"));
    EXPECT_EQ(rig.session.redrawCount(), redraws);
}

// Runs both selectors through the host, then undoes once: that single step must remove the artwork
// and its gradients together.
TEST(FilterCall, IsOneStepOfTheHistory) {
    TextureSession rig(doc::ColorModel::gray, kSource);
    rig.params();
    // The dialog's preview as it opens, kept by "AI Go".
    const host::FilterCallResult call = host::runFilterCall(rig.session, *rig.filter);
    EXPECT_TRUE(call.accepted());
    EXPECT_TRUE(call.ran);
    EXPECT_EQ(rig.document().artCount(), 1u);
    ASSERT_TRUE(rig.document().undo().ok());
    EXPECT_EQ(rig.document().artCount(), 0u);
    // Back to the source gradient alone, so nothing the preview created is left behind.
    EXPECT_EQ(rig.document().gradientCount(), 1u);
}

}  // namespace
}  // namespace nql::testing
