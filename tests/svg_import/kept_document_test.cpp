// The document an SVG file of ours keeps in its metadata: read back whole while the drawing is
// the one it was written with, ignored with one warning once the drawing was edited.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/document/default_document.h"
#include "host/io/svg_export.h"
#include "host/io/svg_metadata.h"
#include "host/io/xml_text.h"
#include "tests/support/box_path.h"
#include "tests/svg_import/import_fixture.h"

namespace nql::io {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What only the lossless file holds: a named art style applied to a path, swatches, a symbol,
// a hidden path, a current style of its own and objects whose ids are not their positions.
doc::Document richDocument() {
    doc::Document document = doc::makeDefaultDocument();
    const doc::GradientHandle gradient = *document.gradientAt(1);
    doc::ArtStyle style;
    doc::PaintField stroke;
    stroke.type = doc::PaintFieldType::stroke;
    stroke.color = doc::RgbColor{0.1f, 0.2f, 0.3f};
    doc::PaintField fill;
    fill.color = doc::fillOf(gradient);
    fill.placement = {0.1f, -0.2f, 300};
    fill.blend.mode = doc::numberOf(doc::BlendMode::screen);
    fill.blend.opacity = 0.75f;
    style.fields = {stroke, fill};
    const doc::ArtStyleHandle styleHandle = *document.addArtStyle(style);
    (void)document.registerNamedStyle(styleHandle, " Weftblend Style", true);
    doc::Path styled = nql::testing::boxPath(0, 0, 120, 80);
    styled.artStyle = styleHandle;
    const doc::ArtHandle art = *document.addPath(styled);
    (void)document.newSymbol(art);
    // A name of the characters that JSON and XML escape, and blanks within it.
    (void)document.insertSwatch({"Ink \"A\" & <wash> \\ 'B'", doc::CustomColor{"Spot ink", 0.4f}},
                                1);
    doc::Path hidden = nql::testing::filledBox(500, 0, 600, 50, doc::GrayColor{0.5f});
    hidden.hidden = true;
    (void)document.addPath(hidden);
    doc::PaintStyle current = document.currentStyle();
    current.stroke = {true, doc::CmykColor{0, 0.5f, 1, 0}, 2.5f};
    (void)document.setCurrentStyle(current);
    return document;
}

std::string json(const doc::Document& document) {
    auto text = formatDocument(document);
    EXPECT_TRUE(text) << text.error().message;
    return text ? *text : "";
}

TEST(KeptDocumentTest, AnUnchangedDrawingGivesBackTheDocumentByteForByte) {
    const doc::Document original = richDocument();
    const std::string svg = formatSvg(original);
    auto read = parseSvgDocument(svg, "kept.svg");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_THAT(read->warnings, IsEmpty());
    EXPECT_EQ(json(read->document), json(original));
    // The kept document is written again as it came.
    EXPECT_EQ(formatSvg(read->document), svg);
}

// Files written before the kept JSON lost its layout whitespace read back the same.
TEST(KeptDocumentTest, AKeptDocumentLaidOutAsTheDocumentFileReadsBack) {
    const doc::Document original = richDocument();
    std::string svg = formatSvg(original);
    const size_t from = svg.find('>', svg.find("<nql:document")) + 1;
    const size_t to = svg.find("</nql:document>");
    ASSERT_LT(from, to);
    EXPECT_EQ(svg.substr(from, to - from).find('\n'), std::string::npos);
    svg.replace(from, to - from, xmlEscaped(json(original), false));
    auto read = parseSvgDocument(svg, "laid-out.svg");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_THAT(read->warnings, IsEmpty());
    EXPECT_EQ(json(read->document), json(original));
}

TEST(KeptDocumentTest, AnEditedDrawingIsReadAsDrawnWithOneWarning) {
    const doc::Document original = richDocument();
    const std::string svg = formatSvg(original);
    struct Edit {
        const char* label;
        std::string from, to;
    };
    const Edit edits[] = {
        {"an opacity changed", "opacity=\"0.75\"", "opacity=\"0.5\""},
        {"a shape moved", "<path d=\"M", "<path d=\"M1"},
        {"only laid out again", "\n<g", "\n  <g"},
        {"the digest taken away", "digest=\"", "data-digest=\""},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.label);
        std::string edited = svg;
        const size_t at = edited.rfind(edit.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, edit.from.size(), edit.to);
        auto read = parseSvgDocument(edited, "edited.svg");
        ASSERT_TRUE(read) << read.error().message;
        ASSERT_THAT(read->warnings,
                    ElementsAre(HasSubstr("the drawing was changed since nql wrote it")));
        // Read as drawn: the styled path's fields come back as paths of their own, no style.
        EXPECT_EQ(read->document.artStyleCount(), 0u);
        EXPECT_EQ(read->document.symbolCount(), 0u);
        EXPECT_GT(read->document.artCount(), original.artCount());
    }
}

TEST(KeptDocumentTest, AKeptDocumentThatCannotBeReadIsReadAsDrawn) {
    std::string svg = formatSvg(richDocument());
    const size_t at = svg.find("\"format\":\"nql-document\"");
    ASSERT_NE(at, std::string::npos);
    svg.replace(at, 8, "\"formal\"");  // the metadata is outside the digest
    auto read = parseSvgDocument(svg, "damaged.svg");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_THAT(read->warnings, ElementsAre(HasSubstr("the document kept in the metadata")));
    EXPECT_EQ(read->document.artStyleCount(), 0u);
}

TEST(KeptDocumentTest, SelectNamesTheArtByTheIdsOfTheDrawing) {
    auto read = parseSvgDocument(formatSvg(richDocument()), "kept.svg",
                                 {std::vector<std::string>{"art-2", "art-4", "nowhere"}});
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_THAT(read->warnings, ElementsAre(HasSubstr("'nowhere'")));
    std::vector<bool> selected;
    for (const doc::Path* path : testing::pathsOf(read->document))
        selected.push_back(path->selected);
    EXPECT_THAT(selected, ElementsAre(false, true, false, true, false));
}

TEST(KeptDocumentTest, APictureOnlyToBeShownKeepsNone) {
    const std::string svg = formatSvg(richDocument(), {.keepDocument = false});
    EXPECT_THAT(svg, ::testing::Not(HasSubstr("<metadata")));
    EXPECT_EQ(drawingDigest(svg), "");
}

}  // namespace
}  // namespace nql::io
