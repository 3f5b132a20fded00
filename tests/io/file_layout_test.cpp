// The written file has the documented layout, key for key, so that other programs can rely on it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/document/default_document.h"
#include "host/io/document_file.h"

namespace nql::io {
namespace {

using namespace nql::doc;
using Json = nlohmann::ordered_json;
using Keys = std::vector<std::string>;

// Writes a document that uses each part of the format, parses the text back and compares keys and
// values with the documented layout. This helper lists an object's keys in the order they stand in
// the file. That works because Json is the ordered variant of the library's type; the plain one
// sorts its keys, and a change of order would go unseen. The fixture builds the document through
// handles on top of the default one, so the tests count on the positions and ids that the default
// document supplies.
Keys keysOf(const Json& object) {
    Keys keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class FileLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Document doc = makeDefaultDocument();
        const StyleParserHandle parser = doc.newParser().value();
        // The three numbers are the placement: originX 1, originY 2 and length 3 in the written
        // field.
        const PaintFieldHandle field = doc.newFillField(GrayColor{0.5f}, {1, 2, 3}).value();
        ASSERT_TRUE(doc.insertField(parser, atEnd, field));
        const DictionaryHandle blend = doc.newDictionary().value();
        // Only the mode is set, so the blend object is written as {"Mode": 2}, with no key for the
        // opacity.
        ASSERT_TRUE(doc.setInteger(blend, modeKey, 2));
        ASSERT_TRUE(doc.setBlendDictionary(field, blend));
        // Comes after the field is in the parser and has its blend, since the style is made from
        // what the parser holds.
        const ArtStyleHandle style = doc.makeStyle(parser).value();
        ASSERT_TRUE(doc.registerNamedStyle(style, " Weftblend Style", true));
        // Applied before the symbol is made from the same path: the symbol's art is expected to
        // refer to art style 1, which it takes over from the path.
        ASSERT_TRUE(doc.applyArtStyle(doc.artAt(0).value(), style));
        ASSERT_TRUE(doc.newSymbol(doc.artAt(0).value()));
        // The default document supplies swatches 0 to 3, so these three land at 4, 5 and 6 and add
        // the custom, cmyk and gray kinds to none, rgb and gradient.
        ASSERT_TRUE(doc.insertSwatch({"Ink", CustomColor{"Ink", 0.5f}}));
        ASSERT_TRUE(doc.insertSwatch({"Mid", CmykColor{0.1f, 0.2f, 0.3f, 0.4f}}));
        ASSERT_TRUE(doc.insertSwatch({"Gray", GrayColor{0.5f}}));
        json = Json::parse(formatDocument(doc).value());
    }

    Json json;
};

TEST_F(FileLayoutTest, TopLevel) {
    EXPECT_EQ(keysOf(json), (Keys{"format", "version", "colorModel", "gradients", "swatches",
                                  "artStyles", "symbols", "currentStyle", "art", "views"}));
    EXPECT_EQ(json["format"], "nql-document");
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["colorModel"], "rgb");
}

TEST_F(FileLayoutTest, GradientsAndStops) {
    // Ids count from 1 and positions from 0, so the third gradient has the id 3.
    const Json& gradient = json["gradients"][2];
    EXPECT_EQ(keysOf(gradient), (Keys{"id", "name", "type", "stops"}));
    EXPECT_EQ(gradient["id"], 3);
    EXPECT_EQ(gradient["type"], "radial");
    EXPECT_EQ(gradient["stops"].size(), 5u);
    // A stop can also be read with an opacity, but none is written for this one.
    EXPECT_EQ(keysOf(gradient["stops"][1]), (Keys{"rampPoint", "midPoint", "color"}));
    EXPECT_EQ(gradient["stops"][1]["rampPoint"], 25.0);
}

TEST_F(FileLayoutTest, EveryColourKind) {
    const Json& swatches = json["swatches"];
    EXPECT_EQ(keysOf(swatches[0]), (Keys{"name", "color"}));
    EXPECT_EQ(swatches[0]["color"], Json::parse(R"({"kind": "none"})"));
    EXPECT_EQ(keysOf(swatches[1]["color"]), (Keys{"kind", "red", "green", "blue"}));
    EXPECT_EQ(keysOf(swatches[3]["color"]), (Keys{"kind", "gradient", "origin", "angle", "length",
                                                  "matrix", "hiliteAngle", "hiliteLength"}));
    EXPECT_EQ(swatches[3]["color"]["gradient"], 1);
    EXPECT_EQ(swatches[3]["color"]["matrix"], Json::parse("[1.0, 0.0, 0.0, 1.0, 0.0, 0.0]"));
    // A tint of 0.5 is exact in binary, so the float prints as 0.5 and the whole object can be
    // compared.
    EXPECT_EQ(swatches[4]["color"],
              Json::parse(R"({"kind": "custom", "name": "Ink", "tint": 0.5})"));
    EXPECT_EQ(keysOf(swatches[5]["color"]), (Keys{"kind", "cyan", "magenta", "yellow", "black"}));
    EXPECT_EQ(swatches[6]["color"], Json::parse(R"({"kind": "gray", "gray": 0.5})"));
}

TEST_F(FileLayoutTest, ArtStylesAndSymbols) {
    const Json& style = json["artStyles"][0];
    EXPECT_EQ(keysOf(style), (Keys{"id", "name", "fields"}));
    // The leading space belongs to the name and must survive; only the CSS export drops it.
    EXPECT_EQ(style["name"], " Weftblend Style");
    EXPECT_EQ(style["fields"][0],
              Json::parse(R"({"type": "fill", "color": {"kind": "gray", "gray": 0.5},
                              "placement": {"originX": 1.0, "originY": 2.0, "length": 3.0},
                              "blend": {"Mode": 2}})"));
    const Json& symbol = json["symbols"][0];
    EXPECT_EQ(keysOf(symbol), (Keys{"id", "name", "art"}));
    EXPECT_EQ(symbol["art"]["artStyle"], 1);
}

TEST_F(FileLayoutTest, ArtAndPaintStyles) {
    const Json& art = json["art"][0];
    EXPECT_EQ(keysOf(art), (Keys{"id", "type", "closed", "segments", "selected", "style",
                                 "artStyle", "opacity", "blendMode"}));
    EXPECT_EQ(art["type"], "path");
    EXPECT_EQ(keysOf(art["segments"][0]), (Keys{"p", "in", "out"}));
    EXPECT_EQ(art["segments"][0]["p"], Json::parse("[-350.0, 150.0]"));
    // The second path has no art style. The key is still written, with null, so a reader finds the
    // same keys in each path.
    EXPECT_EQ(json["art"][1]["artStyle"], nullptr);
    EXPECT_EQ(keysOf(art["style"]), (Keys{"fill", "stroke"}));
    EXPECT_EQ(keysOf(art["style"]["fill"]), (Keys{"on", "color"}));
    EXPECT_EQ(keysOf(art["style"]["stroke"]), (Keys{"on", "color", "width"}));
    EXPECT_EQ(keysOf(json["views"][0]), (Keys{"center", "zoom", "size"}));
}

}  // namespace
}  // namespace nql::io
