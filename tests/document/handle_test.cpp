// References to document objects: a stored handle whose object was taken back, disposed of or
// freed is reported as not valid and never reaches a newer object.
#include <gtest/gtest.h>

#include <unordered_set>

#include "host/document/default_document.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

TEST(HandleTest, GradientTakenBackIsNoLongerValid) {
    Document doc = makeDefaultDocument();
    ASSERT_TRUE(doc.beginTransaction());
    const GradientHandle stored = doc.newGradient().value();  // kept like a `lastGradient`
    ASSERT_TRUE(doc.takeBackTransaction());

    EXPECT_FALSE(doc.isValid(stored));
    // Lookups that give a pointer report a dead handle as null; the calls below report it as
    // invalidHandle, and the setters change nothing they could be asked about later.
    EXPECT_EQ(doc.gradient(stored), nullptr);
    EXPECT_EQ(doc.stopCount(stored).error(), Error::invalidHandle);
    EXPECT_EQ(doc.stop(stored, 0).error(), Error::invalidHandle);
    EXPECT_EQ(doc.setStop(stored, 0, {}), Status(Error::invalidHandle));
    EXPECT_EQ(doc.insertStop(stored, 0, {}), Status(Error::invalidHandle));
    EXPECT_EQ(doc.gradientType(stored).error(), Error::invalidHandle);
    EXPECT_EQ(doc.setGradientType(stored, GradientType::radial), Status(Error::invalidHandle));
}

TEST(HandleTest, NewObjectInAFreedSlotDoesNotAnswerToTheOldHandle) {
    Document doc;
    ASSERT_TRUE(doc.beginTransaction());
    const GradientHandle old = doc.newGradient().value();
    ASSERT_TRUE(doc.takeBackTransaction());
    // Taking back the transaction freed the old gradient's slot, so this one may get the same
    // slot. Its handle must still differ, or the old one would silently refer to the new gradient.
    const GradientHandle fresh = doc.newGradient().value();

    EXPECT_NE(fresh, old);
    EXPECT_FALSE(doc.isValid(old));
    EXPECT_TRUE(doc.isValid(fresh));
}

// The slot is reused again and again; once its generations run out it must be retired rather
// than start again at a generation some stored handle still has.
TEST(HandleTest, HandlesNeverRepeatOverManyReuses) {
    Document doc;
    // One begin serves all the rounds: each takeBackTransaction removes the gradient of its own
    // round, and the next round can be taken back again.
    ASSERT_TRUE(doc.beginTransaction());
    std::unordered_set<uint32_t> seen;
    constexpr int reuses = 5000;  // more than a slot has generations
    for (int i = 0; i < reuses; ++i) {
        const GradientHandle g = doc.newGradient().value();
        // The raw number is compared, since that is all a stored handle keeps. ASSERT ends the
        // test at the first repeat instead of reporting thousands.
        ASSERT_TRUE(seen.insert(g.value).second) << "handle repeated at reuse " << i;
        ASSERT_TRUE(doc.isValid(g)) << "a new handle is not valid at reuse " << i;
        ASSERT_TRUE(doc.takeBackTransaction());
        ASSERT_FALSE(doc.isValid(g));
    }
}

TEST(HandleTest, HandleOfAnotherKindIsNotValid) {
    Document doc = makeDefaultDocument();
    const GradientHandle gradient = doc.gradientAt(0).value();
    const ArtHandle art = doc.artAt(0).value();
    // The handle types keep kinds apart at compile time only. Copying the raw number gets past
    // that, so the document itself must notice that the number belongs to another kind of object.
    const ArtHandle gradientAsArt{gradient.value};
    const GradientHandle artAsGradient{art.value};

    EXPECT_FALSE(doc.isValid(gradientAsArt));
    EXPECT_EQ(doc.setOpacity(gradientAsArt, 0.5f), Status(Error::invalidHandle));
    EXPECT_EQ(doc.stopCount(artAsGradient).error(), Error::invalidHandle);
}

TEST(HandleTest, NullAndMadeUpHandlesAreNotValid) {
    Document doc = makeDefaultDocument();
    // A default-made handle is the null handle. The numbers further down were never given out by
    // this document and must be refused without reaching any object.
    EXPECT_FALSE(doc.isValid(GradientHandle{}));
    EXPECT_EQ(doc.disposeArt(ArtHandle{}), Status(Error::invalidHandle));
    EXPECT_EQ(doc.stopCount(GradientHandle{0xFFFFFFFF}).error(), Error::invalidHandle);
    EXPECT_EQ(doc.viewZoom(ViewHandle{12345}).error(), Error::invalidHandle);
}

TEST(HandleTest, DisposedObjectsAreNotValid) {
    Document doc = makeDefaultDocument();
    const ArtHandle art = doc.artAt(0).value();
    const DictionaryHandle dictionary = doc.newDictionary().value();
    const StyleParserHandle parser = doc.newParser().value();
    ASSERT_TRUE(doc.resetParser(parser));
    // Taken while the parser is alive, so that the handle can be tried again after the parser is
    // gone.
    const PaintFieldHandle field = doc.fieldAt(parser, 0).value();

    ASSERT_TRUE(doc.disposeArt(art));
    ASSERT_TRUE(doc.releaseDictionary(dictionary));
    ASSERT_TRUE(doc.disposeParser(parser));

    EXPECT_FALSE(doc.isValid(art));
    // The default document has three pieces of art, so disposing of one leaves two.
    EXPECT_EQ(doc.artCount(), 2u);
    EXPECT_EQ(doc.setInteger(dictionary, modeKey, 1), Status(Error::invalidHandle));
    EXPECT_FALSE(doc.isValid(parser));
    EXPECT_FALSE(doc.isValid(field));  // the parser's fields go with it
}

TEST(HandleTest, StyleReferringToATakenBackGradientIsRefused) {
    Document doc = makeDefaultDocument();
    ASSERT_TRUE(doc.beginTransaction());
    const GradientHandle gone = doc.newGradient().value();
    ASSERT_TRUE(doc.takeBackTransaction());
    // A copy of a style the document already accepts, with only the fill colour replaced, so the
    // gradient's handle is the reason for the refusals.
    PaintStyle style = doc.currentStyle();
    style.fill.color = fillOf(gone);

    // A style or swatch holding this colour would outlive the gradient it names. Art, the current
    // style and swatches each take colours by their own setter, so each is tried.
    EXPECT_EQ(doc.setPathStyle(doc.artAt(0).value(), style), Status(Error::invalidHandle));
    EXPECT_EQ(doc.setCurrentStyle(style), Status(Error::invalidHandle));
    EXPECT_EQ(doc.setSwatchColor(doc.swatchAt(0).value(), fillOf(gone)),
              Status(Error::invalidHandle));
}

}  // namespace
}  // namespace nql::doc
