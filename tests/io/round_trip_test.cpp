// The JSON document file keeps everything: every colour kind, every real to the bit, and gives
// the same bytes for the same document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "host/document/default_document.h"
#include "host/io/document_file.h"
#include "tests/support/temp_folder.h"

namespace nql::io {
namespace {

using namespace nql::doc;

// Builds documents in memory, turns them into JSON text, reads that text into a second document
// and compares the two. Handles belong to the document that gave them, so each check looks its
// objects up by position in the read document, and an expected gradient fill is first pointed at
// that document's gradient. Colours and reals run as parameterised cases, while a fuller document
// checks names, blend entries, symbols and views. Further tests compare the text itself, for equal
// content under different handles and for files on disk. A failure while formatting is recorded
// here and gives an empty string, so the calling test goes on.
std::string format(const Document& doc) {
    Result<std::string, FileError> text = formatDocument(doc);
    EXPECT_TRUE(text) << (text ? "" : text.error().message);
    return text ? *text : std::string();
}

// A function that returns a value cannot use the ASSERT macros, so a failed parse is recorded with
// its message and an empty document is returned in its place.
Document parse(const std::string& text) {
    Result<Document, FileError> doc = parseDocument(text, "test.json");
    if (!doc) ADD_FAILURE() << doc.error().message;
    return doc ? std::move(doc).value() : Document();
}

// The colour as the read document should hold it: gradient fills name the read document's own
// gradient 0, which the test documents all paint with.
Color inDocument(Color color, const Document& doc) {
    // The colour is taken by value, so the caller's copy keeps its old handle; kinds other than a
    // gradient fill pass through unchanged.
    if (auto* fill = std::get_if<GradientFill>(&color)) fill->gradient = doc.gradientAt(0).value();
    return color;
}

// The label becomes part of the test's name, so it must be unique among the cases and hold only
// letters, digits and underscores.
struct ColorCase {
    const char* label;
    Color color;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << c.label;
}

class ColorRoundTripTest : public ::testing::TestWithParam<ColorCase> {};

// Each colour goes everywhere a colour can be: a swatch, the current style, a path's fill and
// stroke, an art style's field and, unless it is a gradient fill, a gradient stop.
TEST_P(ColorRoundTripTest, ComesBackEverywhere) {
    const Color color = GetParam().color;
    Document doc(ColorModel::cmyk);
    const GradientHandle gradient = doc.newGradient().value();
    Color placed = color;
    // The case was made before this document existed, so its fill gets the handle of the gradient
    // just created; the other kinds need no change.
    if (auto* fill = std::get_if<GradientFill>(&placed)) fill->gradient = gradient;
    const bool isFill = std::holds_alternative<GradientFill>(placed);
    if (!isFill) {
        ASSERT_TRUE(doc.setStop(gradient, 1, {100, 50, placed}));
    }
    ASSERT_TRUE(doc.insertSwatch({"S", placed}));
    // The same colour goes into fill and stroke, and both are checked after reading, so a loss in
    // either one shows.
    PaintStyle style{{true, placed}, {true, placed, 2.5f}};
    ASSERT_TRUE(doc.setCurrentStyle(style));
    Path painted;
    painted.style = style;
    ASSERT_TRUE(doc.addPath(painted));
    ASSERT_TRUE(doc.addArtStyle({std::nullopt, {{PaintFieldType::fill, placed, {}, {}}}}));

    const Document back = parse(format(doc));

    // This has to wait until the text is parsed, because the expected fill takes its handle from
    // the document that was read.
    const Color expected = inDocument(color, back);
    if (!isFill) {
        EXPECT_EQ(back.stop(back.gradientAt(0).value(), 1)->color, expected);
    }
    EXPECT_EQ(back.swatchColor(back.swatchAt(0).value()).value(), expected);
    EXPECT_EQ(back.currentStyle().fill.color, expected);
    const Path& path = *back.path(back.artAt(0).value());
    EXPECT_EQ(path.style.fill.color, expected);
    EXPECT_EQ(path.style.stroke.color, expected);
    EXPECT_EQ(back.artStyle(back.artStyleAt(0).value())->fields[0].color, expected);
}

// All the numbers differ, so two fields exchanged in writing or reading cannot pass unnoticed. The
// gradient handle is left for the caller to set, as it depends on the document.
GradientFill placedFill() {
    GradientFill fill;
    fill.origin = {-12.5f, 300.25f};
    fill.angle = 37.5f;
    fill.length = 612.75f;
    fill.matrix = {0.5f, 0.1f, -0.2f, 2, 15, -7.5f};
    fill.hiliteAngle = 200;
    fill.hiliteLength = 0.35f;
    return fill;
}

// The values include reals with no exact binary form, such as 0.1 and a third, and a custom colour
// name with a character outside ASCII.
INSTANTIATE_TEST_SUITE_P(Kinds, ColorRoundTripTest,
                         ::testing::Values(ColorCase{"None", NoColor{}},
                                           ColorCase{"Gray", GrayColor{0.3f}},
                                           ColorCase{"Cmyk", CmykColor{0.1f, 0.2f, 0.7f, 0.05f}},
                                           ColorCase{"Rgb", RgbColor{0.9f, 0.5f, 1.0f / 3}},
                                           ColorCase{"Custom", CustomColor{"Pantone-ish ✓", 0.6f}},
                                           ColorCase{"GradientFill", placedFill()}),
                         [](const auto& info) { return std::string(info.param.label); });

class RealRoundTripTest : public ::testing::TestWithParam<float> {};

TEST_P(RealRoundTripTest, ComesBackToTheBit) {
    const float value = GetParam();
    Document doc;
    Path path;
    // The anchor point takes the value in x and its negation in y, so each case tests both signs.
    path.segments = {{{value, -value}, {value, value}, {value, value}}};
    ASSERT_TRUE(doc.addPath(path));

    const Document back = parse(format(doc));

    const Point p = back.path(back.artAt(0).value())->segments[0].p;
    // Bits are compared because == calls -0.0 and 0.0 equal. For the case -0.0f, x must come back
    // as 0x80000000 and y as 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(value));
    EXPECT_EQ(std::bit_cast<uint32_t>(p.y), std::bit_cast<uint32_t>(-value));
}

// These lie at the edges of float: the smallest subnormal, the smallest normal, the largest value,
// and the neighbour of 1 that differs in its last bit. 16777217 is 2^24 + 1, which a float cannot
// hold, so the case really carries 16777216.
INSTANTIATE_TEST_SUITE_P(Awkward, RealRoundTripTest,
                         ::testing::Values(0.1f, 1.0f / 3, 0.33333334f, 16777217.0f, 123456.79f,
                                           1e-7f, std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::denorm_min(),
                                           std::numeric_limits<float>::max(), -0.0f,
                                           std::nextafter(1.0f, 2.0f), 0.003921569f));

TEST(RealFormatTest, RealsAreWrittenAsTheShortestDecimalThatReadsBack) {
    Document doc;
    ASSERT_TRUE(doc.insertSwatch({"A", GrayColor{0.1f}}));
    ASSERT_TRUE(doc.insertSwatch({"B", RgbColor{1.0f / 3, 100, 2.5e-8f}}));
    const std::string text = format(doc);
    // The line break or comma after each number is part of the check: it rules out further digits,
    // such as 0.10000000149 for 0.1f. A whole number keeps a fraction, so 100 is written as 100.0.
    EXPECT_THAT(text, ::testing::HasSubstr("\"gray\": 0.1\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"red\": 0.33333334,"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"green\": 100.0,"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"blue\": 2.5e-08\n"));
}

// The default document plus what it lacks: art styles with blend entries and names, a symbol,
// hidden and locked art, a second view.
Document richDocument() {
    Document doc = makeDefaultDocument();
    const GradientHandle g = doc.gradientAt(2).value();
    GradientStop translucent = doc.stop(g, 0).value();
    translucent.opacity = 0.25f;
    EXPECT_TRUE(doc.setStop(g, 0, translucent));
    GradientFill fill = placedFill();
    fill.gradient = g;
    // The five fields cover the ways blend entries can be present: neither, mode alone, opacity
    // alone, both, and a mode of 0, which must stay distinct from no mode. The name begins with a
    // space that has to survive reading.
    ArtStyle named{" Weftblend Style",
                   {{PaintFieldType::stroke, RgbColor{0, 0, 0}, {0.5f, 0.25f, 600}, {}},
                    {PaintFieldType::fill, fill, {1, 2, 3}, {2, std::nullopt}},
                    {PaintFieldType::fill, GrayColor{0.5f}, {}, {std::nullopt, 0.75f}},
                    {PaintFieldType::fill, fill, {}, {15, 0.125f}},
                    {PaintFieldType::fill, GrayColor{0.25f}, {}, {0, std::nullopt}}}};
    const ArtStyleHandle style = doc.addArtStyle(named).value();
    (void)doc.addArtStyle({std::nullopt, {}}).value();
    const ArtHandle star = doc.newStar(5, {5, 5}, 50, 20).value();
    EXPECT_TRUE(doc.applyArtStyle(star, style));
    // All attributes are selected for change and only locked and hidden are given, so the star
    // ends up not selected, as the reading test expects.
    EXPECT_TRUE(doc.setAttributes(star, allArtAttributes, lockedAttribute | hiddenAttribute));
    EXPECT_TRUE(doc.setOpacity(star, 0.4f));
    EXPECT_TRUE(doc.setBlendMode(star, numberOf(BlendMode::luminosity)));  // the last mode
    // The symbol is made once the star is finished, since the reading test expects the symbol's
    // art to equal the star with its style, opacity and blend mode.
    EXPECT_TRUE(doc.newSymbol(star));
    EXPECT_TRUE(doc.addView({{-20, 40}, 2.5f, 1024, 768}));
    return doc;
}

TEST(DocumentRoundTripTest, ReadDocumentHoldsWhatWasWritten) {
    const Document doc = richDocument();
    const Document back = parse(format(doc));

    EXPECT_EQ(back.gradientCount(), 3u);
    // Gradients can be compared whole, as their stops never hold a gradient fill and so carry no
    // handle of either document.
    EXPECT_EQ(*back.gradient(back.gradientAt(2).value()), *doc.gradient(doc.gradientAt(2).value()));
    ASSERT_EQ(back.artStyleCount(), 2u);
    const ArtStyle& style = *back.artStyle(back.artStyleAt(0).value());
    EXPECT_EQ(style.name, " Weftblend Style");
    ASSERT_EQ(style.fields.size(), 5u);
    EXPECT_EQ(style.fields[1].blend, (BlendEntries{2, std::nullopt}));
    EXPECT_EQ(style.fields[2].blend, (BlendEntries{std::nullopt, 0.75f}));
    EXPECT_EQ(style.fields[3].blend, (BlendEntries{15, 0.125f}));
    EXPECT_EQ(style.fields[4].blend, (BlendEntries{0, std::nullopt}));  // a "Mode" of normal
    EXPECT_EQ(style.fields[0].placement, (FillPlacement{0.5f, 0.25f, 600}));
    EXPECT_EQ(back.artStyle(back.artStyleAt(1).value())->name, std::nullopt);

    const Path& star = *back.path(back.artAt(3).value());
    // The style is compared with the read document's own handle at position 0, not with the handle
    // the star had when it was written.
    EXPECT_EQ(star.artStyle, back.artStyleAt(0).value());
    EXPECT_TRUE(star.locked);
    EXPECT_TRUE(star.hidden);
    EXPECT_FALSE(star.selected);
    EXPECT_EQ(star.opacity, 0.4f);
    EXPECT_EQ(star.blendMode, BlendMode::luminosity);
    EXPECT_EQ(star.segments, doc.path(doc.artAt(3).value())->segments);
    EXPECT_EQ(back.symbol(back.symbolAt(0).value())->art, star);
    ASSERT_EQ(back.viewCount(), 2u);
    EXPECT_EQ(*back.view(back.viewAt(1).value()), (View{{-20, 40}, 2.5f, 1024, 768}));
    EXPECT_EQ(back.swatchCount(), doc.swatchCount());
    // The current fill names a gradient of the written document, so a copy is pointed at the read
    // document's gradient 0 before the styles are compared.
    PaintStyle current = doc.currentStyle();
    current.fill.color = inDocument(current.fill.color, back);
    EXPECT_EQ(back.currentStyle(), current);
}

TEST(DocumentRoundTripTest, WritingWhatWasReadGivesTheSameBytes) {
    const std::string text = format(richDocument());
    // Equal text shows that reading keeps what writing put in. Whether writing puts in everything
    // is for the test above to show, field by field.
    EXPECT_EQ(format(parse(text)), text);
}

// Content built the same way into any document.
void addContent(Document& doc) {
    // The order matters: the fill needs the gradient's handle, the art style needs the fill, and
    // the oval must exist before the style is applied to it.
    const GradientHandle g = doc.newGradient().value();
    EXPECT_TRUE(doc.insertStop(g, 1, {40, 30, GrayColor{0.25f}}));
    GradientFill fill = placedFill();
    fill.gradient = g;
    const ArtStyleHandle style =
        doc.addArtStyle({" Style", {{PaintFieldType::fill, fill, {1, 2, 3}, {4, 0.5f}}}}).value();
    const ArtHandle art = doc.newOval({1, 2}, 30, 40).value();
    EXPECT_TRUE(doc.applyArtStyle(art, style));
    EXPECT_TRUE(doc.setPathStyle(art, {{true, fill}, {false, NoColor{}, 1}}));
    EXPECT_TRUE(doc.newSymbol(art));
    EXPECT_TRUE(doc.insertSwatch({"G", fill}));
}

// Handles depend on what the document went through; the file must not.
TEST(DocumentRoundTripTest, SameContentGivesSameBytesWhateverTheHandles) {
    Document plain(ColorModel::gray);
    addContent(plain);
    Document churned(ColorModel::gray);
    ASSERT_TRUE(churned.beginTransaction());
    // Each round creates a gradient and a rectangle and takes them back, which uses up handles but
    // leaves no content. The transaction stays open through all 50 rounds, until the commit below.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(churned.newGradient());
        ASSERT_TRUE(churned.newRectangle({0, 0}, 1, 1));
        ASSERT_TRUE(churned.takeBackTransaction());
    }
    ASSERT_TRUE(churned.commitTransaction());
    addContent(churned);
    // Without different handles the comparison of the texts would prove nothing, so this condition
    // is checked first.
    ASSERT_NE(churned.gradientAt(0).value(), plain.gradientAt(0).value());

    EXPECT_EQ(format(churned), format(plain));
}

class DocumentFileTest : public ::testing::Test {
  protected:
    // Binary mode keeps the bytes as they are on disk, which the comparisons of whole files depend
    // on.
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder temp;
    // Members are initialised in the order they are declared, so temp must stay above this line.
    std::filesystem::path directory = temp.path();
};

TEST_F(DocumentFileTest, WrittenTwiceTheFilesAreIdenticalAndReadBack) {
    const Document doc = richDocument();
    const auto first = directory / "first.json", second = directory / "second.json";
    ASSERT_EQ(writeDocumentFile(doc, first), std::nullopt);
    ASSERT_EQ(writeDocumentFile(doc, second), std::nullopt);

    EXPECT_EQ(contents(first), contents(second));
    Result<Document, FileError> back = readDocumentFile(first);
    ASSERT_TRUE(back) << back.error().message;
    // The file must hold exactly the text formatDocument gives, so formatting the document read
    // from it yields the same bytes.
    EXPECT_EQ(format(*back), contents(first));
    EXPECT_FALSE(std::filesystem::exists(directory / "first.json.tmp"));
}

TEST_F(DocumentFileTest, WriteIntoAMissingFolderNamesTheFile) {
    const auto file = directory / "no such folder" / "out.json";
    std::optional<FileError> error = writeDocumentFile(makeDefaultDocument(), file);
    ASSERT_TRUE(error);
    // Only the start is compared, because the reason after it is not what this test fixes.
    EXPECT_THAT(error->message, ::testing::StartsWith(file.string() + ": cannot write: "));
}

TEST_F(DocumentFileTest, MissingFileNamesTheFile) {
    const auto file = directory / "missing.json";
    Result<Document, FileError> doc = readDocumentFile(file);
    ASSERT_FALSE(doc);
    EXPECT_EQ(doc.error().message, file.string() + ": cannot open: No such file or directory");
}

}  // namespace
}  // namespace nql::io
