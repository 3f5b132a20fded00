// Art styles: unique naming, release, the style parser's field list and blend dictionaries.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "host/document/document.h"
#include "host/document/names.h"
#include "tests/document/printers.h"

namespace nql::doc {
namespace {

// Adds a style without fields; nullopt leaves it nameless. addArtStyle refuses a name already in
// use, so the names given to one document through this helper must differ from each other.
ArtStyleHandle styleNamed(Document& doc, std::optional<std::string> name) {
    return doc.addArtStyle(ArtStyle{std::move(name), {}}).value();
}

struct NamingCase {
    const char* label;
    // Registered in this order before the request is made; no name may appear twice.
    std::vector<std::string> existing;
    const char* requested;
    // Decides what a clash does: true adds a number to the requested name, false refuses it.
    bool unique;
    std::optional<std::string> expected;  // nothing: nameInUse
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// NamingCase. It makes failures show the label instead of the raw bytes of the struct.
void PrintTo(const NamingCase& c, std::ostream* out) {
    *out << c.label;
}

class UniqueNamingTest : public ::testing::TestWithParam<NamingCase> {};

// Fills the document with the existing names, then asks for the requested name on a separate,
// nameless style. Since that style starts without a name, the refused cases can check that it
// still has none afterwards.
TEST_P(UniqueNamingTest, RegisteredNameIsAsExpected) {
    const NamingCase& c = GetParam();
    Document doc;
    for (const std::string& name : c.existing) styleNamed(doc, name);
    const ArtStyleHandle style = styleNamed(doc, std::nullopt);

    Result<ArtStyleHandle> named = doc.registerNamedStyle(style, c.requested, c.unique);

    if (!c.expected) {
        EXPECT_EQ(named.status(), Status(Error::nameInUse));
        EXPECT_EQ(doc.artStyle(style)->name, std::nullopt);
        return;
    }
    ASSERT_TRUE(named);
    // Registering names the given style itself and returns the same handle, not a copy's.
    EXPECT_EQ(*named, style);
    EXPECT_EQ(doc.artStyle(style)->name, c.expected);
}

// The number starts at 2 and is the first free one: with the base name, 2 and 4 taken, the result
// is 3. It is added only when the base name itself is taken, so a lone " Weftblend Style 2" does
// not matter. The labels become part of the test names, so they may hold only letters and digits
// and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueNamingTest,
    ::testing::Values(
        NamingCase{"FreeName", {}, " Weftblend Style", true, " Weftblend Style"},
        NamingCase{"TakenGetsNumber2",
                   {" Weftblend Style"},
                   " Weftblend Style",
                   true,
                   " Weftblend Style 2"},
        NamingCase{"FirstFreeNumber",
                   {" Weftblend Style", " Weftblend Style 2", " Weftblend Style 4"},
                   " Weftblend Style",
                   true,
                   " Weftblend Style 3"},
        NamingCase{"NumberedTakenButBaseFree",
                   {" Weftblend Style 2"},
                   " Weftblend Style",
                   true,
                   " Weftblend Style"},
        NamingCase{
            "TakenWithoutUniqueIsRefused", {" Empty style"}, " Empty style", false, std::nullopt},
        NamingCase{"NamesDifferingInCaseAreDifferent",
                   {" empty style"},
                   " Empty style",
                   false,
                   " Empty style"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ArtStyleTest, StyleKeepsItsOwnNameWhenRegisteredAgain) {
    Document doc;
    const ArtStyleHandle style = styleNamed(doc, " Weftblend Style");
    // A style's own name is no clash, even with unique set: the name stays as it was instead of
    // becoming " Weftblend Style 2".
    ASSERT_TRUE(doc.registerNamedStyle(style, " Weftblend Style", true));
    EXPECT_EQ(doc.artStyle(style)->name, " Weftblend Style");
}

TEST(ArtStyleTest, ReleasedStyleStaysAppliedAndFreesItsName) {
    Document doc;
    const ArtHandle shape = doc.newRectangle({0, 0}, 10, 10).value();
    const ArtStyleHandle style = styleNamed(doc, " Weftblend Style");
    ASSERT_TRUE(doc.applyArtStyle(shape, style));

    // Release takes away only the name. The handle stays valid and the shape keeps pointing at the
    // style, while a search by the old name finds nothing.
    ASSERT_TRUE(doc.releaseNamedStyle(style));

    EXPECT_TRUE(doc.isValid(style));
    EXPECT_EQ(doc.artStyle(style)->name, std::nullopt);
    EXPECT_EQ(doc.path(shape)->artStyle, style);
    EXPECT_EQ(doc.findNamedStyle(" Weftblend Style").error(), Error::notFound);
    const ArtStyleHandle next = styleNamed(doc, std::nullopt);
    // With unique set, a name still held would come back with a number, so the plain name below
    // proves that the release freed it.
    ASSERT_TRUE(doc.registerNamedStyle(next, " Weftblend Style", true));
    EXPECT_EQ(doc.artStyle(next)->name, " Weftblend Style");
}

TEST(ArtStyleTest, ReleasingAStyleWithoutNameIsRefused) {
    Document doc;
    EXPECT_EQ(doc.releaseNamedStyle(styleNamed(doc, std::nullopt)), Status(Error::notNamed));
}

TEST(ArtStyleTest, EmptyOrBrokenNamesAreRefused) {
    Document doc;
    const ArtStyleHandle style = styleNamed(doc, std::nullopt);
    // Setting unique does not help here: a name must be non-empty, valid UTF-8 before any clash is
    // considered.
    EXPECT_EQ(doc.registerNamedStyle(style, "", true).status(), Status(Error::invalidValue));
    EXPECT_EQ(doc.registerNamedStyle(style, "\xC3", true).status(), Status(Error::invalidValue));
    // Status() is success. The same call made twice shows that addArtStyle also checks for names
    // in use, but it has no way to ask for a number and simply refuses.
    EXPECT_EQ(doc.addArtStyle({" A", {}}).status(), Status());
    EXPECT_EQ(doc.addArtStyle({" A", {}}).status(), Status(Error::nameInUse));
}

// Names are UTF-8: every sequence length at its first and last code point, and one past each
// limit (overlong forms, surrogates, past U+10FFFF, cut short).
TEST(ArtStyleTest, NamesAreUtf8UpToTheLastCodePoint) {
    for (const char* valid : {"\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF",
                              "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        // PrintToString escapes unprintable bytes, so a failure message stays readable.
        EXPECT_TRUE(isValidUtf8(valid)) << ::testing::PrintToString(valid);
    }
    for (const char* invalid :
         {"\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xED\xA0\x80", "\xED\xBF\xBF",
          "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xE0\xA0", "\xC2\x41"}) {
        EXPECT_FALSE(isValidUtf8(invalid)) << ::testing::PrintToString(invalid);
    }
}

class StyleParserTest : public ::testing::Test {
  protected:
    // A field is made in two steps: the document creates it, then the parser takes it into its
    // list. A test can therefore hold a field that belongs to no parser, which the misuse cases
    // below rely on.
    PaintFieldHandle append(const Color& color, FillPlacement placement) {
        const PaintFieldHandle field = doc.newFillField(color, placement).value();
        EXPECT_TRUE(doc.insertField(parser, atEnd, field));
        return field;
    }
    // Copies the parser's fields out by position, so a test can compare the whole list, order
    // included, with one expected vector.
    std::vector<PaintField> fields() const {
        std::vector<PaintField> result;
        for (size_t i = 0; i < doc.fieldCount(parser).value(); ++i)
            result.push_back(*doc.paintField(doc.fieldAt(parser, i).value()));
        return result;
    }

    // Must stay declared before parser, whose initialiser calls it.
    Document doc;
    StyleParserHandle parser = doc.newParser().value();
};

TEST_F(StyleParserTest, ResetLeavesAFillAndAStrokeWithoutColour) {
    // A new parser is empty; the fill and the stroke come from resetParser, in that order.
    EXPECT_EQ(doc.fieldCount(parser).value(), 0u);
    ASSERT_TRUE(doc.resetParser(parser));
    const std::vector<PaintField> expected{{PaintFieldType::fill, NoColor{}, {}, {}},
                                           {PaintFieldType::stroke, NoColor{}, {}, {}}};
    EXPECT_EQ(fields(), expected);
}

// The texture run appends its fields after a reset, then strikes the two in front of them.
TEST_F(StyleParserTest, RemovingPositionZeroTwiceLeavesTheAppendedFieldsInOrder) {
    ASSERT_TRUE(doc.resetParser(parser));
    append(RgbColor{1, 0, 0}, {1, 2, 3});
    append(RgbColor{0, 1, 0}, {4, 5, 6});
    // Taken before the removals, so the test can check afterwards what became of the field behind
    // it.
    const PaintFieldHandle defaultFill = doc.fieldAt(parser, 0).value();

    // Position 0 is looked up anew each time because the list closes up. From fill, stroke, red,
    // green the first round removes the fill and the second the stroke, which has moved to 0,
    // leaving red and green.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(doc.removeField(parser, doc.fieldAt(parser, 0).value(), true));

    const std::vector<PaintField> expected{
        {PaintFieldType::fill, RgbColor{1, 0, 0}, {1, 2, 3}, {}},
        {PaintFieldType::fill, RgbColor{0, 1, 0}, {4, 5, 6}, {}}};
    EXPECT_EQ(fields(), expected);
    // Removing with true also disposes of the field, so its handle is no longer valid.
    // FieldPositionsAndMisuse shows the other case.
    EXPECT_FALSE(doc.isValid(defaultFill));
}

TEST_F(StyleParserTest, MadeStyleCopiesTheFieldsInStackingOrder) {
    const PaintFieldHandle stroke = doc.newStrokeField({true, GrayColor{1}, 2}, {7, 8, 9}).value();
    ASSERT_TRUE(doc.insertField(parser, atEnd, stroke));
    append(CmykColor{0, 1, 1, 0}, {0, 0, 10});
    const ArtStyleHandle style = doc.makeStyle(parser).value();

    // The parser goes before the style is read, so the fields checked below have to be the style's
    // own copies.
    ASSERT_TRUE(doc.disposeParser(parser));

    const ArtStyle& made = *doc.artStyle(style);
    // makeStyle gives a style without a name; registerNamedStyle is what names one.
    EXPECT_EQ(made.name, std::nullopt);
    ASSERT_EQ(made.fields.size(), 2u);
    EXPECT_EQ(made.fields[0], (PaintField{PaintFieldType::stroke, GrayColor{1}, {7, 8, 9}, {}}));
    EXPECT_EQ(made.fields[1].color, Color(CmykColor{0, 1, 1, 0}));
}

TEST_F(StyleParserTest, FieldPositionsAndMisuse) {
    const PaintFieldHandle a = append(GrayColor{0.1f}, {});
    const PaintFieldHandle b = doc.newFillField(GrayColor{0.2f}, {}).value();
    // Inserting at 0 moves the field already there up by one, so the list is now b, a.
    ASSERT_TRUE(doc.insertField(parser, 0, b));

    EXPECT_EQ(doc.fieldAt(parser, 0).value(), b);
    // When reading, atEnd means the last field. When inserting, it means the place after it.
    EXPECT_EQ(doc.fieldAt(parser, atEnd).value(), a);
    // With two fields, the positions that can be read are 0 and 1.
    EXPECT_EQ(doc.fieldAt(parser, 2).error(), Error::outOfRange);
    EXPECT_EQ(doc.insertField(parser, 3, doc.newFillField(NoColor{}, {}).value()),
              Status(Error::outOfRange));
    // A field already in the parser cannot be inserted a second time.
    EXPECT_EQ(doc.insertField(parser, atEnd, a), Status(Error::invalidValue));
    // This field exists in the document but was never inserted, so it is not found in the parser.
    EXPECT_EQ(doc.removeField(parser, doc.newFillField(NoColor{}, {}).value(), true),
              Status(Error::notFound));
    ASSERT_TRUE(doc.removeField(parser, a, false));
    EXPECT_TRUE(doc.isValid(a));  // kept: removal flag 0
}

TEST_F(StyleParserTest, StrokeFieldOfAStrokeThatIsOffHasNoColour) {
    // The stroke carries a grey, but its first value, false, turns it off, and the field then
    // reports no colour at all.
    const PaintFieldHandle field = doc.newStrokeField({false, GrayColor{1}, 3}, {}).value();
    EXPECT_EQ(doc.paintField(field)->color, Color(NoColor{}));
}

class BlendDictionaryTest : public ::testing::Test {
  protected:
    Document doc;
    PaintFieldHandle field = doc.newFillField(GrayColor{0.5f}, {}).value();

    // Runs one dictionary through its whole life: make, fill, attach, release. The status is kept
    // before the release, so the dictionary is released even when attaching was refused. Tests
    // read the field only after that, which shows that its entries do not depend on the
    // dictionary.
    Status attach(auto fill) {
        const DictionaryHandle d = doc.newDictionary().value();
        fill(d);
        Status status = doc.setBlendDictionary(field, d);
        EXPECT_TRUE(doc.releaseDictionary(d));
        return status;
    }
};

// The texture run attaches "Opacity" to gradient 1's fill and later "Mode" to the same field.
TEST_F(BlendDictionaryTest, EntriesOfSeparateDictionariesAddUp) {
    ASSERT_TRUE(attach([&](DictionaryHandle d) { EXPECT_TRUE(doc.setReal(d, opacityKey, 0.3f)); }));
    // The second dictionary holds no opacity, and that leaves the 0.3 from the first one in place.
    // Attaching merges entries; it does not replace the whole set.
    ASSERT_TRUE(attach([&](DictionaryHandle d) { EXPECT_TRUE(doc.setInteger(d, modeKey, 7)); }));

    EXPECT_EQ(doc.paintField(field)->blend, (BlendEntries{7, 0.3f}));
}

TEST_F(BlendDictionaryTest, OtherKeysAreIgnoredAndOpacityIsLimited) {
    ASSERT_TRUE(attach([&](DictionaryHandle d) {
        EXPECT_TRUE(doc.setReal(d, opacityKey, 1.5f));
        EXPECT_TRUE(doc.setInteger(d, "Shade", 3));
    }));
    // The opacity of 1.5 is cut to 1.0 rather than refused. The unknown key causes no error and
    // leaves the mode unset.
    EXPECT_EQ(doc.paintField(field)->blend, (BlendEntries{std::nullopt, 1.0f}));
}

TEST_F(BlendDictionaryTest, ModeThatIsNoBlendModeIsRefused) {
    // The number is stored in the dictionary without complaint; it is attaching it that fails.
    EXPECT_EQ(attach([&](DictionaryHandle d) { EXPECT_TRUE(doc.setInteger(d, modeKey, 16)); }),
              Status(Error::invalidValue));
    // The type counts as well as the value: a mode stored as a real is refused, even a whole
    // number such as 2.0.
    EXPECT_EQ(attach([&](DictionaryHandle d) { EXPECT_TRUE(doc.setReal(d, modeKey, 2.0f)); }),
              Status(Error::invalidValue));
    // Neither refused dictionary left anything behind in the field.
    EXPECT_EQ(doc.paintField(field)->blend, BlendEntries{});
}

}  // namespace
}  // namespace nql::doc

namespace nql::doc {
namespace {

// Finding a style by name follows every change of names, the take-back, undo and redo.
TEST(NamedStyleSearch, FollowsRenamesReleasesTakeBackUndoAndRedo) {
    // One document goes through all the steps, so each of them starts from the names the one
    // before it left.
    Document doc;
    const ArtStyleHandle first = doc.addArtStyle({"A", {}}).value();
    EXPECT_EQ(doc.findNamedStyle("A").value(), first);
    // Registering under a new name gives up the old one, so "A" must no longer be found.
    ASSERT_TRUE(doc.registerNamedStyle(first, "B", false));
    EXPECT_EQ(doc.findNamedStyle("A").error(), Error::notFound);
    EXPECT_EQ(doc.findNamedStyle("B").value(), first);

    ASSERT_TRUE(doc.beginTransaction());
    ASSERT_TRUE(doc.releaseNamedStyle(first));
    EXPECT_EQ(doc.findNamedStyle("B").error(), Error::notFound);
    // Taking back restores the name "B" but leaves the transaction open: "C" is added after it,
    // and the commit still succeeds.
    ASSERT_TRUE(doc.takeBackTransaction());
    EXPECT_EQ(doc.findNamedStyle("B").value(), first);
    const ArtStyleHandle second = doc.addArtStyle({"C", {}}).value();
    ASSERT_TRUE(doc.commitTransaction());
    EXPECT_EQ(doc.findNamedStyle("C").value(), second);
    // The undone step is the committed transaction, so the style "C" added in it goes, and redo
    // brings it back under the same handle.
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(doc.findNamedStyle("C").error(), Error::notFound);
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(doc.findNamedStyle("C").value(), second);

    EXPECT_EQ(doc.registerNamedStyle(second, "B", false).error(), Error::nameInUse);
    // The same clash with unique set gives "B 2", since first still holds "B", and the style's
    // former name "C" is given up.
    ASSERT_TRUE(doc.registerNamedStyle(second, "B", true));
    EXPECT_EQ(doc.findNamedStyle("B 2").value(), second);
    EXPECT_EQ(doc.findNamedStyle("C").error(), Error::notFound);
}

}  // namespace
}  // namespace nql::doc
