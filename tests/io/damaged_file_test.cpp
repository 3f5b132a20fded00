// A damaged, truncated, foreign or newer file is refused with one message that names the file,
// the place in the JSON and what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/io/document_file.h"

namespace nql::io {
namespace {

using Json = nlohmann::ordered_json;
using doc::Result;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A small document using every part of the format.
const char* const validText = R"({
  "format": "nql-document",
  "version": 1,
  "colorModel": "rgb",
  "gradients": [
    {"id": 1, "name": "G", "type": "linear", "stops": [
      {"rampPoint": 0, "midPoint": 50,
       "color": {"kind": "rgb", "red": 0, "green": 0, "blue": 1}},
      {"rampPoint": 100, "midPoint": 50, "color": {"kind": "gray", "gray": 1}}]}
  ],
  "swatches": [{"name": "None", "color": {"kind": "none"}}],
  "artStyles": [
    {"id": 4, "name": "S", "fields": [
      {"type": "fill",
       "color": {"kind": "cmyk", "cyan": 0, "magenta": 1, "yellow": 0, "black": 0},
       "placement": {"originX": 0, "originY": 0, "length": 10}, "blend": {"Mode": 3}}]}
  ],
  "symbols": [],
  "currentStyle": {
    "fill": {"on": true, "color": {"kind": "gradient", "gradient": 1, "origin": [0, 0],
             "angle": 0, "length": 100, "matrix": [1, 0, 0, 1, 0, 0],
             "hiliteAngle": 0, "hiliteLength": 0}},
    "stroke": {"on": false, "color": {"kind": "custom", "name": "Ink", "tint": 1}, "width": 1}},
  "art": [
    {"id": 7, "type": "path", "closed": true,
     "segments": [{"p": [0, 0], "in": [0, 0], "out": [0, 0]},
                  {"p": [10, 0], "in": [10, 0], "out": [10, 0]}],
     "selected": true,
     "style": {
       "fill": {"on": true, "color": {"kind": "gradient", "gradient": 1, "origin": [0, 0],
                "angle": 0, "length": 100, "matrix": [1, 0, 0, 1, 0, 0],
                "hiliteAngle": 0, "hiliteLength": 0}},
       "stroke": {"on": false, "color": {"kind": "none"}, "width": 1}},
     "artStyle": 4, "opacity": 1, "blendMode": 0}
  ],
  "views": [{"center": [0, 0], "zoom": 1, "size": [800, 600]}]
})";

// Damages one valid document in many ways and checks the exact complaint the reader makes. Most
// cases parse the valid text, change one thing in the JSON tree and write it out again; the others
// supply raw text, for damage that a JSON tree cannot hold. A first test proves that the undamaged
// text reads, and a second list of cases sets values right at their limits and checks that they
// are accepted and kept. Both lists are tables of labelled cases run by one parameterised test
// each, so a new case is a new row.
Json valid() {
    return Json::parse(validText);
}

// Changes the first occurrence only, in the copy made by passing the text by value. The searched
// text must occur: find() would otherwise return npos, and replace() throws std::out_of_range for
// that position.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// One row of the refusal table. The label becomes part of the test's name, so it has to be unique
// in its list and consist of letters and digits.
struct DamageCase {
    const char* label;
    // A function rather than a finished text, so the damage is done inside the test that needs it,
    // and a change that throws fails that test alone.
    std::function<std::string()> damagedText;
    ::testing::Matcher<const std::string&> message;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter; without it the output would be a dump of the object's bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.label;
}

// A case that changes one thing in the valid document.
DamageCase changed(const char* label, std::function<void(Json&)> change, std::string message) {
    // The returned function outlives this call, so it holds its own copy of the change. The
    // message is compared whole, with "in.json: " put in front because that is the file name the
    // test hands to parseDocument.
    return {label,
            [change] {
                // Parsed afresh each time, so no change can leak into another case. What dump()
                // returns is well-formed JSON again, so the refusal has to come from the rules of
                // the format and not from the JSON parser.
                Json json = valid();
                change(json);
                return json.dump();
            },
            ::testing::Eq("in.json: " + message)};
}

// For damage that must be written as text, such as a cut-off file or a key that appears twice in
// one object. It takes a matcher instead of a message because part of the wording comes from the
// JSON library, and the cases then check only the start or a fragment.
DamageCase text(const char* label, std::string damaged, ::testing::Matcher<const std::string&> m) {
    return {label, [damaged] { return damaged; }, m};
}

// The ground the other cases stand on: if the valid text were refused for a reason of its own, a
// changed copy could not show that its one change was the cause.
TEST(DamagedFileTest, TheUndamagedFileReads) {
    Result<doc::Document, FileError> doc = parseDocument(validText, "in.json");
    ASSERT_TRUE(doc) << doc.error().message;
    EXPECT_EQ(doc->artCount(), 1u);
}

// Every limit of the format is itself allowed: a value at the edge reads and is kept.
struct EdgeCase {
    const char* label;
    // Sets the edge value in a parsed copy of the valid document.
    std::function<void(Json&)> change;
    // Fetches the same value from the document that was read. It returns float for each case, so
    // whole numbers such as blend modes are converted and one comparison serves the entire table.
    std::function<float(const doc::Document&)> read;
    float expected;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.label;
}

// Empty, but needed as a type of its own: GoogleTest ties a list of parameters to a fixture, and
// the refusal cases have another parameter type.
class EdgeValueTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeValueTest, ReadsAndIsKept) {
    Json json = valid();
    GetParam().change(json);
    Result<doc::Document, FileError> doc = parseDocument(json.dump(), "in.json");
    // Has to stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(doc) << doc.error().message;
    // An exact comparison, with no tolerance: the value must arrive as the very float that was
    // expected, not merely near it.
    EXPECT_EQ(GetParam().read(*doc), GetParam().expected);
}

// Looks up the handle of the first path and then the path itself. The reference points into the
// document, so the document must outlive it, and the document must have at least one piece of art.
const doc::Path& firstPath(const doc::Document& d) {
    return *d.path(d.artAt(0).value());
}
// Reads from the first gradient only. The valid document gives it two stops, so the index may be 0
// or 1; it is not checked here.
const doc::GradientStop& stopOf(const doc::Document& d, size_t index) {
    return d.gradient(d.gradientAt(0).value())->stops[index];
}
// There is at least one view to find, because the reader refuses a document without any, as the
// NoView case shows.
const doc::View& firstView(const doc::Document& d) {
    return *d.view(d.viewAt(0).value());
}
// The first field of the first art style, which in the valid document is a fill with a blend mode
// but no opacity.
const doc::PaintField& firstField(const doc::Document& d) {
    return d.artStyle(d.artStyleAt(0).value())->fields[0];
}

// Most edges here have a partner just outside among the refusals: midpoints 13 and 87 read while
// 12.99 and 87.01 do not, and modes 0 and 15 read while -1 and 16 do not. LastRampPoint moves the
// first stop to 100, where the second already is, so two stops may share a place. FieldOpacityOne
// adds a key the valid text leaves out, so that key is optional. Zoom must be above 0 and has no
// smallest round value, hence 1e-30.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeValueTest,
    ::testing::Values(
        EdgeCase{"LastBlendMode", [](Json& j) { j["art"][0]["blendMode"] = 15; },
                 [](const doc::Document& d) { return float(firstPath(d).blendMode); }, 15},
        EdgeCase{"FirstBlendMode", [](Json& j) { j["art"][0]["blendMode"] = 0; },
                 [](const doc::Document& d) { return float(firstPath(d).blendMode); }, 0},
        EdgeCase{"OpacityZero", [](Json& j) { j["art"][0]["opacity"] = 0; },
                 [](const doc::Document& d) { return firstPath(d).opacity; }, 0},
        EdgeCase{"LowestMidpoint", [](Json& j) { j["gradients"][0]["stops"][0]["midPoint"] = 13; },
                 [](const doc::Document& d) { return stopOf(d, 0).midPoint; }, 13},
        EdgeCase{"HighestMidpoint", [](Json& j) { j["gradients"][0]["stops"][1]["midPoint"] = 87; },
                 [](const doc::Document& d) { return stopOf(d, 1).midPoint; }, 87},
        EdgeCase{"LastRampPoint", [](Json& j) { j["gradients"][0]["stops"][0]["rampPoint"] = 100; },
                 [](const doc::Document& d) { return stopOf(d, 0).rampPoint; }, 100},
        EdgeCase{"FieldModeLuminosity",
                 [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Mode"] = 15; },
                 [](const doc::Document& d) { return float(firstField(d).blend.mode.value()); },
                 15},
        EdgeCase{"FieldOpacityOne",
                 [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Opacity"] = 1; },
                 [](const doc::Document& d) { return firstField(d).blend.opacity.value(); }, 1},
        EdgeCase{"ViewOfNoHeight",
                 [](Json& j) {
                     // The library turns the braced pair into a JSON array. The size is width and
                     // then height, so the zero here is the height.
                     j["views"][0]["size"] = {800, 0};
                 },
                 [](const doc::Document& d) { return firstView(d).height; }, 0},
        EdgeCase{"ViewOfNoWidth",
                 [](Json& j) {
                     j["views"][0]["size"] = {0, 600};
                 },
                 [](const doc::Document& d) { return firstView(d).width; }, 0},
        EdgeCase{"SmallestZoom", [](Json& j) { j["views"][0]["zoom"] = 1e-30; },
                 [](const doc::Document& d) { return firstView(d).zoom; }, 1e-30f}),
    [](const auto& info) { return std::string(info.param.label); });

// Separate from the edge fixture because its parameter is a DamageCase.
class DamagedFileRefusalTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileRefusalTest, IsRefusedWithOneClearMessage) {
    Result<doc::Document, FileError> doc = parseDocument(GetParam().damagedText(), "in.json");
    // Stops the test if the damaged text was read after all, since there would be no error to look
    // at in the next line.
    ASSERT_FALSE(doc);
    EXPECT_THAT(doc.error().message, GetParam().message);
}

// Starts the message of each text that fails as JSON, before the format's own rules apply; a
// repeated key counts as such a failure. It is a std::string so that the cases can append literals
// to it with +.
const std::string notJson = "in.json: not valid JSON: ";

// Places are written as a path with indexes from 0, so the second segment of the first path is
// art[0].segments[1]. A missing or unknown key is reported at the object around it, a wrong value
// at the value itself, and a fault at the top level has no path. 1e39 is a fine double but lies
// beyond the largest float, about 3.4e38. IdBeyondAnyInteger converts INT64_MAX to unsigned before
// adding 1, because the signed sum would overflow. Truncated cuts after 700 characters, so editing
// the valid text before that point moves the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileRefusalTest,
    ::testing::Values(
        // Not JSON at all, or cut short.
        text("Empty", "", ::testing::AllOf(StartsWith(notJson), HasSubstr("end of input"))),
        text("Truncated", std::string(validText).substr(0, 700),
             ::testing::AllOf(StartsWith(notJson + "parse error at line"),
                              HasSubstr("end of input"))),
        text("NotJson", "format: nql-document", StartsWith(notJson)),
        text("TrailingGarbage", std::string(validText) + "}", StartsWith(notJson)),
        text("DuplicateKey",
             replaced(validText, "\"closed\": true", "\"closed\": true, \"closed\": false"),
             ::testing::Eq(notJson + "the key \"closed\" appears twice in one object")),
        text("TopLevelArray", "[1, 2]",
             ::testing::Eq("in.json: expected a JSON object at the top level")),

        // Another kind of file, or another version of this one.
        changed(
            "WrongFormat", [](Json& j) { j["format"] = "svg"; },
            "format: expected \"nql-document\": this is not an NQL document"),
        changed(
            "MissingFormat", [](Json& j) { j.erase("format"); }, "missing key \"format\""),
        changed(
            "NewerVersion", [](Json& j) { j["version"] = 2; },
            "version: version 2 is not supported (this program reads version 1)"),
        changed(
            "VersionAsText", [](Json& j) { j["version"] = "1"; },
            "version: version \"1\" is not supported (this program reads version 1)"),
        changed(
            "UnknownTopLevelKey", [](Json& j) { j["layers"] = Json::array(); },
            "unknown key \"layers\""),
        changed(
            "UnknownColorModel", [](Json& j) { j["colorModel"] = "lab"; },
            "colorModel: expected \"gray\", \"rgb\" or \"cmyk\""),
        changed(
            "ListNotAnArray", [](Json& j) { j["gradients"] = Json::object(); },
            "gradients: expected an array"),

        // Art.
        changed(
            "PointOfThreeNumbers",
            [](Json& j) {
                // The number of elements is wrong, so the message names the array. In
                // RealBeyondSinglePrecision the array has the right shape, and the message names
                // the element p[1] instead.
                j["art"][0]["segments"][1]["p"] = {1, 2, 3};
            },
            "art[0].segments[1].p: expected an array of 2 numbers"),
        changed(
            "PointOfText",
            [](Json& j) {
                // Right length, wrong kind. The library makes an object of a braced list only when
                // each entry is itself a pair that starts with a string; these entries are plain
                // strings, so this is an array.
                j["art"][0]["segments"][0]["in"] = {"1", "2"};
            },
            "art[0].segments[0].in: expected an array of 2 numbers"),
        changed(
            "RealBeyondSinglePrecision", [](Json& j) { j["art"][0]["segments"][0]["p"][1] = 1e39; },
            "art[0].segments[0].p[1]: the number is out of the range of a single-precision "
            "real"),
        changed(
            "MissingKey", [](Json& j) { j["art"][0].erase("closed"); },
            "art[0]: missing key \"closed\""),
        changed(
            "UnknownKey", [](Json& j) { j["art"][0]["colour"] = 1; },
            "art[0]: unknown key \"colour\""),
        changed(
            "NotAPath", [](Json& j) { j["art"][0]["type"] = "group"; },
            "art[0].type: expected \"path\""),
        changed(
            "FlagNotBoolean", [](Json& j) { j["art"][0]["selected"] = "yes"; },
            "art[0].selected: expected true or false"),
        changed(
            "BlendModePastLuminosity", [](Json& j) { j["art"][0]["blendMode"] = 16; },
            "art[0].blendMode: expected an integer from 0 to 15"),
        changed(
            "BlendModeBelowNormal", [](Json& j) { j["art"][0]["blendMode"] = -1; },
            "art[0].blendMode: expected an integer from 0 to 15"),
        changed(
            "BlendModeNotWhole", [](Json& j) { j["art"][0]["blendMode"] = 1.5; },
            "art[0].blendMode: expected an integer from 0 to 15"),
        changed(
            "OpacityAboveOne", [](Json& j) { j["art"][0]["opacity"] = 1.5; },
            "art[0].opacity: expected a number from 0 to 1"),
        changed(
            "StopOpacityBelowZero",
            [](Json& j) { j["gradients"][0]["stops"][0]["opacity"] = -0.5; },
            "gradients[0].stops[0].opacity: expected a number from 0 to 1"),
        changed(
            "OpacityBelowZero", [](Json& j) { j["art"][0]["opacity"] = -0.01; },
            "art[0].opacity: expected a number from 0 to 1"),
        changed(
            "DuplicateArtId", [](Json& j) { j["art"].push_back(j["art"][0]); },
            "art[1].id: the art id 7 is used twice"),
        changed(
            "UnknownArtStyle", [](Json& j) { j["art"][0]["artStyle"] = 5; },
            "art[0].artStyle: no art style has the id 5"),

        // Colours.
        changed(
            "UnknownGradient",
            [](Json& j) { j["art"][0]["style"]["fill"]["color"]["gradient"] = 9; },
            "art[0].style.fill.color.gradient: no gradient has the id 9"),
        changed(
            "UnknownColorKind",
            [](Json& j) { j["art"][0]["style"]["stroke"]["color"]["kind"] = "lab"; },
            "art[0].style.stroke.color.kind: expected one of \"none\", \"gray\", \"cmyk\", "
            "\"rgb\", \"custom\", \"gradient\""),
        changed(
            "ChannelMissing", [](Json& j) { j["gradients"][0]["stops"][0]["color"].erase("blue"); },
            "gradients[0].stops[0].color: missing key \"blue\""),
        changed(
            "ChannelOfAnotherKind",
            [](Json& j) { j["gradients"][0]["stops"][0]["color"]["alpha"] = 1; },
            "gradients[0].stops[0].color: unknown key \"alpha\""),
        changed(
            "MatrixOfFive",
            [](Json& j) {
                // The valid matrix without its last number. MatrixElementOfText keeps all six and
                // spoils one, and there the message points at that element.
                j["currentStyle"]["fill"]["color"]["matrix"] = {1, 0, 0, 1, 0};
            },
            "currentStyle.fill.color.matrix: expected an array of 6 numbers"),
        changed(
            "MatrixElementOfText",
            [](Json& j) { j["currentStyle"]["fill"]["color"]["matrix"][2] = "0"; },
            "currentStyle.fill.color.matrix[2]: expected a number"),
        changed(
            "IdBeyondAnyInteger", [](Json& j) { j["art"][0]["id"] = uint64_t(INT64_MAX) + 1; },
            "art[0].id: the integer is too large"),
        changed(
            "BlendModeBelowZero", [](Json& j) { j["art"][0]["blendMode"] = -1; },
            "art[0].blendMode: expected an integer from 0 to 15"),
        changed(
            "TintNotANumber",
            [](Json& j) { j["currentStyle"]["stroke"]["color"]["tint"] = nullptr; },
            "currentStyle.stroke.color.tint: expected a number"),

        // Gradients.
        changed(
            "OneStop", [](Json& j) { j["gradients"][0]["stops"].erase(1); },
            "gradients[0].stops: a gradient needs at least 2 stops"),
        changed(
            "MidpointPastRange", [](Json& j) { j["gradients"][0]["stops"][1]["midPoint"] = 90; },
            "gradients[0].stops[1].midPoint: expected a number from 13 to 87"),
        changed(
            "MidpointJustPastRange",
            [](Json& j) { j["gradients"][0]["stops"][1]["midPoint"] = 87.01; },
            "gradients[0].stops[1].midPoint: expected a number from 13 to 87"),
        changed(
            "MidpointJustBelowRange",
            [](Json& j) { j["gradients"][0]["stops"][0]["midPoint"] = 12.99; },
            "gradients[0].stops[0].midPoint: expected a number from 13 to 87"),
        changed(
            "RampPointPastRange",
            [](Json& j) { j["gradients"][0]["stops"][1]["rampPoint"] = 100.01; },
            "gradients[0].stops[1].rampPoint: expected a number from 0 to 100"),
        changed(
            "RampPointBelowRange", [](Json& j) { j["gradients"][0]["stops"][0]["rampPoint"] = -1; },
            "gradients[0].stops[0].rampPoint: expected a number from 0 to 100"),
        changed(
            "StopPaintedByGradient",
            [](Json& j) {
                // A whole, well-formed colour is copied from the current style, and the gradient
                // it names exists, so the only thing wrong with it is that it stands in a gradient
                // stop.
                j["gradients"][0]["stops"][0]["color"] = j["currentStyle"]["fill"]["color"];
            },
            "gradients[0].stops[0].color.kind: a gradient stop cannot be painted by a "
            "gradient"),
        changed(
            "UnknownGradientType", [](Json& j) { j["gradients"][0]["type"] = "conic"; },
            "gradients[0].type: expected \"linear\" or \"radial\""),
        changed(
            "NameNotText", [](Json& j) { j["gradients"][0]["name"] = 5; },
            "gradients[0].name: expected a string"),
        changed(
            "DuplicateGradientId", [](Json& j) { j["gradients"].push_back(j["gradients"][0]); },
            "gradients[1].id: the gradient id 1 is used twice"),
        changed(
            "IdNotWhole", [](Json& j) { j["gradients"][0]["id"] = 1.5; },
            "gradients[0].id: expected an integer"),

        // Art styles.
        changed(
            "DuplicateStyleName",
            [](Json& j) {
                // Json copies by value, so the new id below does not touch the style it came from.
                Json copy = j["artStyles"][0];
                // The copy needs an unused id. With the original 4 the two styles would clash by
                // id as well, and the case would no longer be about the name alone.
                copy["id"] = 5;
                // Appended after the original, so the complaint falls on the later of the two,
                // artStyles[1].
                j["artStyles"].push_back(copy);
            },
            "artStyles[1].name: the style name \"S\" is used twice"),
        changed(
            "EmptyStyleName", [](Json& j) { j["artStyles"][0]["name"] = ""; },
            "artStyles[0].name: expected a name that is not empty, or null"),
        changed(
            "FieldOfUnknownType",
            [](Json& j) { j["artStyles"][0]["fields"][0]["type"] = "shadow"; },
            "artStyles[0].fields[0].type: expected \"stroke\" or \"fill\""),
        changed(
            "FieldModePastLuminosity",
            [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Mode"] = 20; },
            "artStyles[0].fields[0].blend.Mode: expected an integer from 0 to 15"),
        changed(
            "FieldModeBelowNormal",
            [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Mode"] = -1; },
            "artStyles[0].fields[0].blend.Mode: expected an integer from 0 to 15"),
        changed(
            "FieldModeJustPastLuminosity",
            [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Mode"] = 16; },
            "artStyles[0].fields[0].blend.Mode: expected an integer from 0 to 15"),
        changed(
            "FieldOpacityAboveOne",
            [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Opacity"] = 2; },
            "artStyles[0].fields[0].blend.Opacity: expected a number from 0 to 1"),
        changed(
            "UnknownBlendEntry",
            [](Json& j) { j["artStyles"][0]["fields"][0]["blend"]["Knockout"] = 1; },
            "artStyles[0].fields[0].blend: unknown key \"Knockout\""),

        // Symbols and views.
        changed(
            "SymbolArtWithId",
            [](Json& j) {
                // Each inner pair starts with a string, so the library builds an object with three
                // keys. The art is copied from the document together with its id of 7, and art
                // inside a symbol may not have an id.
                j["symbols"].push_back({{"id", 1}, {"name", "Sym"}, {"art", j["art"][0]}});
            },
            "symbols[0].art: unknown key \"id\""),
        changed(
            "ZoomOfZero", [](Json& j) { j["views"][0]["zoom"] = 0; },
            "views[0].zoom: expected a number above 0"),
        changed(
            "NegativeZoom", [](Json& j) { j["views"][0]["zoom"] = -1; },
            "views[0].zoom: expected a number above 0"),
        changed(
            "ViewOfNegativeHeight",
            [](Json& j) {
                // Zero is still allowed, as ViewOfNoHeight shows; below zero is not. The message
                // names the pair as a whole and does not say which of the two numbers is wrong.
                j["views"][0]["size"] = {800, -1};
            },
            "views[0].size: expected 2 numbers of at least 0"),
        changed(
            "ViewOfNegativeWidth",
            [](Json& j) {
                // The same rule for the first number, the width, so a check of the height alone
                // would not pass both cases.
                j["views"][0]["size"] = {-1, 600};
            },
            "views[0].size: expected 2 numbers of at least 0"),
        changed(
            "NoView", [](Json& j) { j["views"] = Json::array(); },
            "views: a document needs at least 1 view")),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace nql::io
