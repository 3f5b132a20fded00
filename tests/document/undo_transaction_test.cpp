// The undo transaction of a filter call: taking back restores the document exactly and frees
// what the call made; closed transactions become steps of the history.
#include <gtest/gtest.h>

#include "host/document/default_document.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

// The default document plus one of everything it lacks: a named art style applied to art, an
// unnamed one, a symbol, a custom-colour swatch and a second view.
Document documentWithEverything() {
    // The rest of the suite reaches into this document by index: artAt(0) to artAt(2),
    // gradientAt(1), swatchAt(1), artStyleAt(1) and viewAt(0) must all exist once this function
    // returns.
    Document doc = makeDefaultDocument();
    ArtStyle named{" Kept Style",
                   {{PaintFieldType::fill, RgbColor{1, 0, 0}, {1, 2, 3}, {3, 0.5f}}}};
    const ArtStyleHandle style = doc.addArtStyle(named).value();
    (void)doc.addArtStyle(ArtStyle{std::nullopt, {}}).value();
    // These are EXPECT checks because the ASSERT macros of GoogleTest return without a value and
    // so compile only in functions returning void. A failed setup step is therefore reported, but
    // the document is still returned.
    EXPECT_TRUE(doc.applyArtStyle(doc.artAt(0).value(), style));
    EXPECT_TRUE(doc.newSymbol(doc.artAt(1).value()));
    EXPECT_TRUE(doc.insertSwatch({"Spot", CustomColor{"Spot red", 0.4f}}));
    EXPECT_TRUE(doc.addView({{10, 20}, 2, 640, 480}));
    return doc;
}

// Every kind of change a filter call can make, to objects that existed before it and to new ones.
// Returns one new object of each kind, whose handles must die with a take-back.
struct MadeByCall {
    ArtHandle shape;
    GradientHandle gradient;
    SwatchHandle swatch;
    ArtStyleHandle style;
    StyleParserHandle parser;
    PaintFieldHandle field;
    DictionaryHandle dictionary;
    SymbolHandle symbol;
    ViewHandle view;
};

// Edits old objects and makes new ones in one go, so that a take-back has to handle both. It opens
// no transaction itself: the caller does that first. A new kind of change belongs here, and a new
// kind of object also needs a field in MadeByCall and a line in expectAllInvalid.
MadeByCall changeEverything(Document& doc) {
    MadeByCall made;
    // The indexes are resolved before anything is added or disposed, so these handles name objects
    // that were there before the call.
    const ArtHandle first = doc.artAt(0).value();
    const ArtHandle second = doc.artAt(1).value();
    const GradientHandle oldGradient = doc.gradientAt(1).value();

    // Art: new shapes, changed and disposed paths.
    made.shape = doc.newStar(5, {10, 10}, 100, 40).value();
    EXPECT_TRUE(doc.newOval({0, 0}, 30, 20));
    EXPECT_TRUE(doc.setOpacity(first, 0.25f));
    EXPECT_TRUE(doc.setBlendMode(first, numberOf(BlendMode::screen)));
    EXPECT_TRUE(doc.setAttributes(first, allArtAttributes, lockedAttribute | hiddenAttribute));
    // The style is a local copy, so editing its stroke changes nothing in the document until
    // setPathStyle writes it back. The current style below works the same way.
    PaintStyle style = doc.pathStyle(second).value();
    style.stroke = {true, CmykColor{0, 1, 0, 0}, 4};
    EXPECT_TRUE(doc.setPathStyle(second, style));
    // TakeBackFreesWhatTheCallMadeAndRevivesWhatItDisposed looks up artAt(2) before this function
    // runs and expects that very object to be disposed. The star and the oval made above must
    // therefore leave index 2 alone.
    EXPECT_TRUE(doc.disposeArt(doc.artAt(2).value()));

    // The current paint style.
    PaintStyle current = doc.currentStyle();
    current.fill = {true, GrayColor{0.5f}};
    EXPECT_TRUE(doc.setCurrentStyle(current));

    // Gradients: a new one, and stops and type of an old one.
    made.gradient = doc.newGradient().value();
    // Four inserts at index 1, with first values 0, 10, 20 and 30, let the new gradient grow well
    // past its starting stops.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(doc.insertStop(made.gradient, 1, {10.0f * i, 50, RgbColor{0, 0, 1}}));
    // One old gradient gets three different changes: a replaced stop, an added stop and another
    // type. Restoring only its stop count or only its values would leave a difference for
    // sameContent to find.
    EXPECT_TRUE(doc.setStop(oldGradient, 0, {5, 20, GrayColor{1}}));
    EXPECT_TRUE(doc.insertStop(oldGradient, 1, {30, 40, RgbColor{0, 1, 0}}));
    EXPECT_TRUE(doc.setGradientType(oldGradient, GradientType::radial));

    // Swatches.
    made.swatch = doc.newSwatch().value();
    EXPECT_TRUE(doc.setSwatchColor(made.swatch, RgbColor{0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(doc.setSwatchColor(doc.swatchAt(1).value(), GrayColor{0.7f}));

    // Art styles through the parser, with a blend dictionary; naming and releasing.
    made.parser = doc.newParser().value();
    EXPECT_TRUE(doc.resetParser(made.parser));
    made.field = doc.newFillField(RgbColor{0, 1, 1}, {1, 1, 50}).value();
    // The field goes into the parser before it gets its blend dictionary, and makeStyle comes last
    // because it builds the style from the parser's content.
    EXPECT_TRUE(doc.insertField(made.parser, atEnd, made.field));
    made.dictionary = doc.newDictionary().value();
    EXPECT_TRUE(doc.setInteger(made.dictionary, modeKey, 4));
    EXPECT_TRUE(doc.setBlendDictionary(made.field, made.dictionary));
    made.style = doc.makeStyle(made.parser).value();
    // The style from documentWithEverything already has this name, so this covers registering a
    // name in use, which has to succeed when the last argument is true.
    EXPECT_TRUE(doc.registerNamedStyle(made.style, " Kept Style", true));
    EXPECT_TRUE(doc.applyArtStyle(made.shape, made.style));
    // The name is looked up again after the registration above, so the style released is whichever
    // one the document now finds under it.
    const ArtStyleHandle kept = doc.findNamedStyle(" Kept Style").value();
    EXPECT_TRUE(doc.releaseNamedStyle(kept));
    EXPECT_TRUE(doc.registerNamedStyle(doc.artStyleAt(1).value(), " Renamed", false));

    // Symbols and views.
    made.symbol = doc.newSymbol(made.shape).value();
    EXPECT_TRUE(doc.setViewZoom(doc.viewAt(0).value(), 2.5f));
    made.view = doc.addView({{0, 0}, 1, 100, 100}).value();
    return made;
}

// Checks one handle for each field of MadeByCall. The oval and the second parameters of the old
// objects have no handle there, so they are covered only by the sameContent comparisons.
void expectAllInvalid(const Document& doc, const MadeByCall& made) {
    EXPECT_FALSE(doc.isValid(made.shape));
    EXPECT_FALSE(doc.isValid(made.gradient));
    EXPECT_FALSE(doc.isValid(made.swatch));
    EXPECT_FALSE(doc.isValid(made.style));
    EXPECT_FALSE(doc.isValid(made.parser));
    EXPECT_FALSE(doc.isValid(made.field));
    EXPECT_FALSE(doc.isValid(made.dictionary));
    EXPECT_FALSE(doc.isValid(made.symbol));
    EXPECT_FALSE(doc.isValid(made.view));
}

class UndoTransactionTest : public ::testing::Test {
  protected:
    Document doc = documentWithEverything();
    // Members are initialised in the order of their declaration, so this copy must stay below doc.
    // Being a copy, it keeps the starting content while the tests change doc.
    const Document before = doc;
};

TEST_F(UndoTransactionTest, TakeBackRestoresEveryKindOfChange) {
    ASSERT_TRUE(doc.beginTransaction());
    changeEverything(doc);
    // Without this check the test would also pass if changeEverything had no effect or sameContent
    // overlooked the changes.
    ASSERT_FALSE(sameContent(doc, before));

    ASSERT_TRUE(doc.takeBackTransaction());

    EXPECT_TRUE(sameContent(doc, before));
    // Taking back undoes the changes but does not close the transaction, so a further preview or a
    // commit can follow directly.
    EXPECT_TRUE(doc.transactionOpen());
}

TEST_F(UndoTransactionTest, TakeBackFreesWhatTheCallMadeAndRevivesWhatItDisposed) {
    const ArtHandle disposed = doc.artAt(2).value();
    ASSERT_TRUE(doc.beginTransaction());
    const MadeByCall made = changeEverything(doc);
    EXPECT_FALSE(doc.isValid(disposed));

    ASSERT_TRUE(doc.takeBackTransaction());

    expectAllInvalid(doc, made);
    EXPECT_TRUE(doc.isValid(disposed));
    // Being valid again is not enough: the revived art must also be back at its old index, under
    // its old handle.
    EXPECT_EQ(doc.artAt(2).value(), disposed);
}

// Each preview takes back the one before; every take-back must find the document of the start,
// also for objects that the earlier previews had already recorded once.
TEST_F(UndoTransactionTest, TakeBackWorksAgainAndAgainInOneTransaction) {
    ASSERT_TRUE(doc.beginTransaction());
    for (int preview = 0; preview < 3; ++preview) {
        const MadeByCall made = changeEverything(doc);
        ASSERT_TRUE(doc.takeBackTransaction());
        EXPECT_TRUE(sameContent(doc, before)) << "after preview " << preview;
        expectAllInvalid(doc, made);
    }
}

// The next preview reuses the storage of what the last one made; nothing of it may show.
TEST_F(UndoTransactionTest, ObjectsMadeAfterATakeBackStartFresh) {
    ASSERT_TRUE(doc.beginTransaction());
    const GradientHandle first = doc.newGradient().value();
    // The stops, the radial type and the low opacity are chosen to differ from a new object's
    // state, so that anything left over in reused storage shows up in the comparison.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(doc.insertStop(first, 1, {50, 20, GrayColor{0.5f}}));
    ASSERT_TRUE(doc.setGradientType(first, GradientType::radial));
    const ArtHandle shape = doc.newStar(8, {0, 0}, 10, 5).value();
    ASSERT_TRUE(doc.setOpacity(shape, 0.1f));
    ASSERT_TRUE(doc.takeBackTransaction());

    // This copy never held the discarded objects. Running the same two calls on it gives the
    // reference for what a new gradient and a new rectangle look like.
    Document fresh = before;
    const GradientHandle again = doc.newGradient().value();
    const GradientHandle expected = fresh.newGradient().value();
    const ArtHandle rectangle = doc.newRectangle({0, 0}, 4, 4).value();
    const ArtHandle expectedRectangle = fresh.newRectangle({0, 0}, 4, 4).value();

    // Contents are compared rather than handles, because the two documents have different pasts
    // and need not hand out equal handles.
    EXPECT_EQ(*doc.gradient(again), *fresh.gradient(expected));
    EXPECT_EQ(*doc.path(rectangle), *fresh.path(expectedRectangle));
}

TEST_F(UndoTransactionTest, ClosedTransactionIsOneStepToUndoAndRedo) {
    ASSERT_TRUE(doc.beginTransaction());
    const MadeByCall made = changeEverything(doc);
    // Copied while the transaction is still open, so the comparison after the commit shows that
    // closing it alters no content.
    const Document after = doc;
    ASSERT_TRUE(doc.commitTransaction());
    EXPECT_TRUE(sameContent(doc, after));

    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(sameContent(doc, before));
    EXPECT_FALSE(doc.isValid(made.gradient));

    ASSERT_TRUE(doc.redo());
    EXPECT_TRUE(sameContent(doc, after));
    // Redo brings back the same objects, not equal ones under new handles: handles that undo made
    // invalid are valid once more.
    EXPECT_TRUE(doc.isValid(made.gradient));
    EXPECT_TRUE(doc.isValid(made.shape));
}

TEST_F(UndoTransactionTest, StepsUndoInReverseOrder) {
    ASSERT_TRUE(doc.beginTransaction());
    const ArtHandle shape = doc.newRectangle({0, 0}, 10, 10).value();
    ASSERT_TRUE(doc.commitTransaction());
    const Document afterFirst = doc;
    ASSERT_TRUE(doc.beginTransaction());
    // The second step changes the rectangle that the first step made, so the steps can only be
    // undone last one first.
    ASSERT_TRUE(doc.setOpacity(shape, 0.5f));
    ASSERT_TRUE(doc.disposeArt(doc.artAt(0).value()));
    ASSERT_TRUE(doc.commitTransaction());

    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(sameContent(doc, afterFirst));
    ASSERT_TRUE(doc.undo());
    EXPECT_TRUE(sameContent(doc, before));
    // Two commits allow exactly two undos; the third is refused with an error.
    EXPECT_EQ(doc.undo(), Status(Error::nothingToUndo));
}

TEST_F(UndoTransactionTest, NewStepAfterUndoDropsTheRedoneStepForGood) {
    ASSERT_TRUE(doc.beginTransaction());
    const GradientHandle undone = doc.newGradient().value();
    ASSERT_TRUE(doc.commitTransaction());
    ASSERT_TRUE(doc.undo());

    ASSERT_TRUE(doc.beginTransaction());
    ASSERT_TRUE(doc.newSwatch());
    ASSERT_TRUE(doc.commitTransaction());

    // The new commit closes the way to redo, so the undone gradient can never return, while the
    // new swatch is itself a step to undo.
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.isValid(undone));
    EXPECT_TRUE(doc.canUndo());
}

TEST_F(UndoTransactionTest, TransactionWithoutChangesMakesNoStep) {
    ASSERT_TRUE(doc.beginTransaction());
    ASSERT_TRUE(doc.commitTransaction());
    // A commit with nothing recorded succeeds but adds no step, which spares the user an undo that
    // changes nothing.
    EXPECT_FALSE(doc.canUndo());
}

TEST_F(UndoTransactionTest, ChangeOutsideTransactionClearsTheHistory) {
    ASSERT_TRUE(doc.beginTransaction());
    ASSERT_TRUE(doc.setOpacity(doc.artAt(0).value(), 0.5f));
    ASSERT_TRUE(doc.commitTransaction());
    // Shows that there was a history, so that its absence below can only come from the change
    // outside a transaction.
    ASSERT_TRUE(doc.canUndo());

    ASSERT_TRUE(doc.newGradient());

    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.canRedo());
}

TEST_F(UndoTransactionTest, DisposedArtOfAClearedHistoryIsFreed) {
    const ArtHandle disposed = doc.artAt(0).value();
    ASSERT_TRUE(doc.beginTransaction());
    ASSERT_TRUE(doc.disposeArt(disposed));
    ASSERT_TRUE(doc.commitTransaction());
    ASSERT_TRUE(doc.newGradient());  // outside a transaction: the history goes

    // The handle was already invalid after the dispose. What matters is that no undo is left that
    // could revive it.
    EXPECT_FALSE(doc.isValid(disposed));
    EXPECT_EQ(doc.undo(), Status(Error::nothingToUndo));
}

TEST(UndoProtocolTest, OperationsOutOfTurnAreRefused) {
    Document doc;
    EXPECT_EQ(doc.takeBackTransaction(), Status(Error::noTransaction));
    EXPECT_EQ(doc.commitTransaction(), Status(Error::noTransaction));
    EXPECT_EQ(doc.undo(), Status(Error::nothingToUndo));
    EXPECT_EQ(doc.redo(), Status(Error::nothingToRedo));
    ASSERT_TRUE(doc.beginTransaction());
    EXPECT_EQ(doc.beginTransaction(), Status(Error::transactionOpen));
    // The history is empty here too, yet the answer is transactionOpen and not nothingToUndo: the
    // open transaction is tested first.
    EXPECT_EQ(doc.undo(), Status(Error::transactionOpen));
    EXPECT_EQ(doc.redo(), Status(Error::transactionOpen));
}

TEST(UndoProtocolTest, TakeBackWithNothingChangedIsFine) {
    Document doc = makeDefaultDocument();
    const Document before = doc;
    ASSERT_TRUE(doc.beginTransaction());
    EXPECT_TRUE(doc.takeBackTransaction());
    EXPECT_TRUE(sameContent(doc, before));
}

}  // namespace
}  // namespace nql::doc
