// The document suites as plug-ins call them: references, colours, stops, selection queries and
// the filter call's undo.
#include <gtest/gtest.h>

#include <cstring>

#include "host/document/default_document.h"
#include "host/runtime/host_session.h"
#include "shell/api/document_suites.h"
#include "shell/api/suite_names.h"

namespace nql::host {
namespace {

// Each test gets its own session and calls the suites through the function tables it hands out, as
// a plug-in would. The session must stay the first member, because the initialisers of gradients
// and undo already acquire from it.
struct DocumentSuites : ::testing::Test {
    HostSession session;
    template <class Suite>
    const Suite* acquire(SuiteId id) {
        // The record comes back untyped and the cast is unchecked, so the template argument has to
        // be the type that belongs to the given name and version.
        const void* record = nullptr;
        EXPECT_EQ(session.suites().acquire(id.name, id.version, &record), kNoError) << id.name;
        return static_cast<const Suite*>(record);
    }
    const GradientSuite* gradients = acquire<GradientSuite>(kGradientSuiteId);
    const UndoSuite* undo = acquire<UndoSuite>(kUndoSuiteId);
};

TEST_F(DocumentSuites, TakenBackGradientsAreNoLongerValid) {
    // Undo takes back what was done since the transaction began, so it must be open before the
    // gradient is made.
    ASSERT_TRUE(session.document().beginTransaction());
    GradientRef made{};
    ASSERT_EQ(gradients->newGradient(&made), kNoError);
    // The answer here is a truth value, 1 or 0, not an error code; a dead reference is a normal
    // question to ask. Other calls, such as countStops below, report it as stale.
    EXPECT_EQ(gradients->validateGradient(made), 1);
    ASSERT_EQ(undo->undoFilterChanges(), kNoError);
    EXPECT_EQ(gradients->validateGradient(made), 0);
    int16_t count = 0;
    EXPECT_EQ(gradients->countStops(made, &count), kStaleReferenceCode);
    // A later gradient never answers to the old reference.
    GradientRef later{};
    ASSERT_EQ(gradients->newGradient(&later), kNoError);
    EXPECT_NE(later, made);
    EXPECT_EQ(gradients->validateGradient(made), 0);
}

TEST_F(DocumentSuites, UndoOutsideAFilterCallHasNothingToTakeBack) {
    // With no transaction open the call still succeeds, so a plug-in may call it at any time.
    EXPECT_EQ(undo->undoFilterChanges(), kNoError);
}

TEST_F(DocumentSuites, StopsRoundTripEveryColourKindTheDocumentHolds) {
    GradientRef gradient{};
    ASSERT_EQ(gradients->newGradient(&gradient), kNoError);
    GradientStop custom{};
    // A stop read from the host serves as the pattern for all four, so the fields this test does
    // not set hold values the host itself gave.
    ASSERT_EQ(gradients->getStop(gradient, 0, &custom), kNoError);
    std::vector<GradientStop> stops(4, custom);
    stops[0].color.kind = kGrayColor;
    stops[0].color.values[0] = 0.25f;
    stops[1].color.kind = kFourColor;
    for (int i = 0; i < 4; ++i) stops[1].color.values[i] = 0.1f * (i + 1);
    stops[2].color.kind = kThreeColor;
    for (int i = 0; i < 3; ++i) stops[2].color.values[i] = 0.2f * (i + 1);
    // A custom colour's id comes from the host; one read from a swatch-less document is made here.
    stops[3].color.kind = kCustomColor;
    stops[3].color.custom.color = CustomColorRef{session.customColors().idOf("Spot Red")};
    stops[3].color.custom.tint = 0.5f;
    for (int16_t i = 0; i < 4; ++i) {
        stops[i].rampPoint = 10.0f * i;
        stops[i].midPoint = 40.0f;
        // Inserting at i + 1 leaves the gradient's original first stop at index 0 and pushes its
        // later ones along, so the new stops sit at indices 1 to 4.
        ASSERT_EQ(gradients->insertStop(gradient, i + 1, &stops[i]), kNoError);
        GradientStop back{};
        ASSERT_EQ(gradients->getStop(gradient, i + 1, &back), kNoError);
        EXPECT_EQ(back.rampPoint, stops[i].rampPoint);
        EXPECT_EQ(back.midPoint, stops[i].midPoint);
        ASSERT_EQ(back.color.kind, stops[i].color.kind);
        // Indexed by the numeric value of the colour kind, so the order must follow those
        // constants. The zeros stand for kinds with no values to compare here.
        const int channels[] = {1, 4, 0, 2, 0, 3};  // values a kind uses (custom: id and tint)
        for (int c = 0; c < channels[back.color.kind]; ++c) {
            // The values are compared as bytes because a custom colour's id shares this storage:
            // read as a float, its bits need not behave like a number under ==.
            EXPECT_EQ(std::memcmp(&back.color.values[c], &stops[i].color.values[c], 4), 0)
                << "stop " << i << " value " << c;
        }
    }
    GradientStop unknown = stops[3];
    // The id 999 was not handed out by the session, so the stop is refused.
    unknown.color.custom.color = CustomColorRef{999};
    EXPECT_EQ(gradients->setStop(gradient, 0, &unknown), kBadParameterCode);
    EXPECT_EQ(gradients->getStop(gradient, 99, &unknown), kBadParameterCode);
    EXPECT_EQ(gradients->getStop(gradient, -1, &unknown), kBadParameterCode);
}

// The plug-ins' stops carry no opacity: a stop set keeps the one it replaces, a stop inserted
// takes the one drawn where it lands.
TEST_F(DocumentSuites, StopsThePluginsWriteKeepTheOpacityOfTheirPlace) {
    doc::Document& document = session.document();
    const doc::GradientHandle handle = document.newGradient().value();
    // The arguments are ramp point, midpoint, colour and opacity. They are set on the document
    // directly because the suite's stop has no opacity field.
    ASSERT_TRUE(document.setStop(handle, 0, {0, 50, doc::GrayColor{0}, 0.2f}));
    ASSERT_TRUE(document.setStop(handle, 1, {100, 50, doc::GrayColor{1}, 0.6f}));
    const GradientRef gradient{handle.value};
    GradientStop stop{};
    ASSERT_EQ(gradients->getStop(gradient, 0, &stop), kNoError);
    // Only the ramp point changes, from 0 to 10. The opacity of 0.2 must survive although the
    // plug-in's stop could not carry it.
    stop.rampPoint = 10;
    ASSERT_EQ(gradients->setStop(gradient, 0, &stop), kNoError);
    EXPECT_EQ(document.stop(handle, 0)->opacity, 0.2f);
    EXPECT_EQ(document.stop(handle, 0)->rampPoint, 10);
    stop.rampPoint = 55;
    ASSERT_EQ(gradients->insertStop(gradient, 1, &stop), kNoError);
    // The new stop lands at 55, halfway between 10 and 100, and the midpoint is 50, so the opacity
    // is halfway from 0.2 to 0.6, which is 0.4. The stop that was at index 1 moves to index 2 and
    // keeps its 0.6.
    EXPECT_NEAR(document.stop(handle, 1)->opacity, 0.4f, 1e-6);
    EXPECT_EQ(document.stop(handle, 2)->opacity, 0.6f);
}

// Stop indices are 16-bit: a gradient grows to 32,767 stops through the suite and no further,
// and a longer one from elsewhere counts as 32,767.
TEST_F(DocumentSuites, StopsGrowToTheLastSixteenBitIndexAndNoFurther) {
    GradientRef gradient{};
    ASSERT_EQ(gradients->newGradient(&gradient), kNoError);
    GradientStop stop{};
    ASSERT_EQ(gradients->getStop(gradient, 0, &stop), kNoError);
    int16_t count = 0;
    ASSERT_EQ(gradients->countStops(gradient, &count), kNoError);
    // Each insert appends, as i equals the current count. The last one uses index 32766 and makes
    // 32,767 stops; i then reaches 32767, the largest int16_t, and the loop ends before it could
    // overflow.
    for (int16_t i = count; i < 32767; ++i) {
        ASSERT_EQ(gradients->insertStop(gradient, i, &stop), kNoError) << i;
    }
    ASSERT_EQ(gradients->countStops(gradient, &count), kNoError);
    EXPECT_EQ(count, 32767);
    // The gradient is full, so even an insert at index 0 is refused. The last valid index is
    // 32766.
    EXPECT_EQ(gradients->insertStop(gradient, 0, &stop), kBadParameterCode);
    EXPECT_EQ(gradients->getStop(gradient, 32766, &stop), kNoError);
    EXPECT_EQ(gradients->setStop(gradient, 32766, &stop), kNoError);

    const doc::GradientHandle handle{gradient.id};
    // The document itself accepts one more stop, making 32,768. That number does not fit in an
    // int16_t, so the suite must report 32,767 and not a wrapped negative count.
    ASSERT_TRUE(
        session.document().insertStop(handle, 0, session.document().stop(handle, 0).value()));
    ASSERT_EQ(gradients->countStops(gradient, &count), kNoError);
    EXPECT_EQ(count, 32767);
}

TEST_F(DocumentSuites, MatchingArtListsSelectedPathsInStackingOrder) {
    session.openDocument(doc::makeDefaultDocument());
    const auto* matching = acquire<MatchingArtSuite>(kMatchingArtSuiteId);
    // A spec names an art type, the attributes to look at and the values they must have. Here
    // selected is both looked at and required.
    const MatchingArtSpec specs[] = {{kArtTypePath, kArtSelected, kArtSelected},
                                     {kArtTypeCompoundPath, kArtSelected, kArtSelected}};
    MemoryHandle handle = nullptr;
    int32_t count = 0;
    ASSERT_EQ(matching->getMatchingArt(specs, 2, &handle, &count), kNoError);
    ASSERT_EQ(count, 3);
    // A handle points to a pointer to the block, so one dereference gives the start of the list.
    const auto* refs = static_cast<const ArtRef*>(*handle);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(refs[i].id, session.document().artAt(static_cast<size_t>(i))->value) << i;
    }
    // The list is allocated for the caller, who must dispose of it.
    EXPECT_EQ(session.memory().disposeHandle(handle), kNoError);

    // Nothing in the default document is locked. No match is still a success, with a count of 0
    // and the handle reset to null, so there is nothing to dispose of.
    const MatchingArtSpec locked[] = {{kArtTypePath, kArtLocked, kArtLocked}};
    ASSERT_EQ(matching->getMatchingArt(locked, 1, &handle, &count), kNoError);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(DocumentSuites, ArtMatchedBySeveralSpecsIsListedOnce) {
    session.openDocument(doc::makeDefaultDocument());
    const auto* matching = acquire<MatchingArtSuite>(kMatchingArtSuiteId);
    // The second spec looks at locked and requires it to be off, which takes in every path of this
    // document. The selected paths match all three specs, yet the count must equal the number of
    // art objects, and the order must remain the document's.
    const MatchingArtSpec specs[] = {{kArtTypePath, kArtSelected, kArtSelected},
                                     {kArtTypePath, kArtLocked, 0},
                                     {kArtTypePath, kArtSelected, kArtSelected}};
    MemoryHandle handle = nullptr;
    int32_t count = 0;
    ASSERT_EQ(matching->getMatchingArt(specs, 3, &handle, &count), kNoError);
    ASSERT_EQ(count, static_cast<int32_t>(session.document().artCount()));
    const auto* refs = static_cast<const ArtRef*>(*handle);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(refs[i].id, session.document().artAt(static_cast<size_t>(i))->value) << i;
    }
    EXPECT_EQ(session.memory().disposeHandle(handle), kNoError);
}

TEST_F(DocumentSuites, RealMathDividesMeasuresAnglesAndConvertsThem) {
    const auto* math = acquire<RealMathSuite>(kRealMathSuiteId);
    EXPECT_EQ(math->divide(6, 3), 2);
    // Division by zero answers 0, whatever the sign of the numerator, not infinity.
    EXPECT_EQ(math->divide(1, 0), 0);
    EXPECT_EQ(math->divide(-1, 0), 0);
    const RealPoint origin{0, 0}, up{0, 2}, left{-3, 0};
    // The angle runs from the first point to the second, in radians. Swapping the points of a
    // vertical line turns a quarter turn into minus a quarter turn.
    EXPECT_FLOAT_EQ(math->pointAngle(&origin, &up), 1.5707964f);    // a quarter turn
    EXPECT_FLOAT_EQ(math->pointAngle(&origin, &left), 3.1415927f);  // a half turn
    EXPECT_FLOAT_EQ(math->pointAngle(&up, &origin), -1.5707964f);
    EXPECT_FLOAT_EQ(math->radiansToDegrees(3.1415927f), 180);
    EXPECT_FLOAT_EQ(math->radiansToDegrees(-0.5f), -28.647890f);
}

TEST_F(DocumentSuites, FaultSwitchFailsTheChosenOperation) {
    // The name is the suite and its function joined by a dot. The 2 picks the second call: the
    // first succeeds, the second fails, and the third succeeds again as the fault fires once.
    session.faults().arm("AI Gradient Suite.newGradient", kHostOutOfMemory, 2);
    GradientRef gradient{};
    EXPECT_EQ(gradients->newGradient(&gradient), kNoError);
    EXPECT_EQ(gradients->newGradient(&gradient), kHostOutOfMemory);
    EXPECT_EQ(gradients->newGradient(&gradient), kNoError);
}

}  // namespace
}  // namespace nql::host
