// What leaves nql for other programs: GIMP gradients and palettes from nql run and nql gradients.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/nql_process.h"

namespace {

using nql::testing::fileText;
using nql::testing::NqlOutcome;
using nql::testing::runNql;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Adds nothing to its base, which supplies file(), but gives these tests a suite name of their
// own.
struct ExportedFiles : nql::testing::CommandFolderTest {};

TEST_F(ExportedFiles, RunWritesTheCurrentFillsGradientAndAPalette) {
    // One run writes both files, each in the format its extension asks for.
    const NqlOutcome run =
        runNql("run weftblend --seed 5 -o " + file("fill.ggr") + " -o " + file("colours.gpl"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The built-in document's current fill.
    EXPECT_THAT(fileText(file("fill.ggr")),
                StartsWith("GIMP Gradient\nName: Deep blue to orange\n1\n"));
    const std::string palette = fileText(file("colours.gpl"));
    // The palette takes its name from the file, colours.gpl without the extension.
    EXPECT_THAT(palette, StartsWith("GIMP Palette\nName: colours\n"));
    EXPECT_THAT(palette, HasSubstr("255 255 255\tWhite\n"));
    // A gradient's stops are in the palette too, named by gradient and stop number. Only the end
    // of the line is matched, so the colour itself is not checked here.
    EXPECT_THAT(palette, HasSubstr("Sunset, stop 3\n"));
}

// The two names differ once the slash is kept, but as file names they would differ only in case,
// which some file systems treat as the same file.
TEST_F(ExportedFiles, GradientsWritesEachUnderASafeUniqueName) {
    std::ofstream(file("doc.json"))
        << R"({"format": "nql-document", "version": 1, "colorModel": "rgb",
  "gradients": [
    {"id": 1, "name": "Red/Blue", "type": "linear", "stops": [
      {"rampPoint": 0, "midPoint": 30, "color": {"kind": "rgb", "red": 1, "green": 0, "blue": 0}},
      {"rampPoint": 100, "midPoint": 50, "color": {"kind": "rgb", "red": 0, "green": 0, "blue": 1}}]},
    {"id": 2, "name": "red_blue", "type": "radial", "stops": [
      {"rampPoint": 0, "midPoint": 50, "color": {"kind": "gray", "gray": 0}},
      {"rampPoint": 100, "midPoint": 50, "color": {"kind": "gray", "gray": 1}}]}],
  "swatches": [], "artStyles": [], "symbols": [],
  "currentStyle": {"fill": {"on": false, "color": {"kind": "none"}},
                   "stroke": {"on": false, "color": {"kind": "none"}, "width": 1}},
  "art": []})";
    const NqlOutcome run = runNql("gradients " + file("doc.json") + " -o " + file("out"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The slash becomes an underscore in the file name while the Name line keeps it. Two stops
    // make one segment: it runs from 0 to 1 with its middle at 0.3, from the first stop's midPoint
    // of 30, then lists red and blue, each with an alpha of 1.
    EXPECT_THAT(fileText(file("out/Red_Blue.ggr")),
                StartsWith("GIMP Gradient\nName: Red/Blue\n1\n0 0.3 1 1 0 0 1 0 0 1 1 0 0\n"));
    // The second file gets " 2" to stay apart from Red_Blue. Gray counts ink, so gray 0 comes out
    // as white, 1 1 1, and gray 1 as black, 0 0 0.
    EXPECT_THAT(fileText(file("out/red_blue 2.ggr")),
                StartsWith("GIMP Gradient\nName: red_blue\n1\n0 0.5 1 1 1 1 1 0 0 0 1 0 0\n"));
    EXPECT_THAT(run.output, HasSubstr("red_blue 2.ggr"));

    std::ofstream(file("plain.json"))
        << R"({"format": "nql-document", "version": 1, "colorModel": "rgb",
  "gradients": [], "swatches": [], "artStyles": [], "symbols": [],
  "currentStyle": {"fill": {"on": false, "color": {"kind": "none"}},
                   "stroke": {"on": false, "color": {"kind": "none"}, "width": 1}},
  "art": []})";
    // With no gradient there is nothing to put in the file, so both commands end with status 1
    // instead of writing an empty one.
    const NqlOutcome none = runNql("convert " + file("plain.json") + " -o " + file("x.ggr"));
    EXPECT_EQ(none.status, 1) << none.output;
    EXPECT_THAT(none.output, HasSubstr("x.ggr: the document has no gradient to write"));
    EXPECT_EQ(runNql("gradients " + file("plain.json") + " -o " + file("none")).status, 1);
}

// A texture written as SVG reads back as the document it was, art style and symbol included.
TEST_F(ExportedFiles, ATexturesSvgReadsBackAsItsDocument) {
    const NqlOutcome run =
        runNql("run weftblend --seed 9 -o " + file("t.svg") + " -o " + file("t.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const NqlOutcome back = runNql("convert " + file("t.svg") + " -o " + file("back.json"));
    ASSERT_EQ(back.status, 0) << back.output;
    EXPECT_THAT(back.output, ::testing::Not(HasSubstr("warning")));
    // Compared as text, so ids, order and number formatting have to survive the trip through SVG,
    // not just the picture.
    EXPECT_EQ(fileText(file("back.json")), fileText(file("t.json")));
}

// The page shows the texture through the class the style sheet gives its art style.
TEST_F(ExportedFiles, ATexturesPageDrawsItWithItsStylesClass) {
    const NqlOutcome run =
        runNql("run weftblend --seed 5 -o " + file("t.css") + " -o " + file("t.html"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string css = fileText(file("t.css")), page = fileText(file("t.html"));
    EXPECT_THAT(css, HasSubstr(".nql-weftblend-style {\n  width: 600px;\n  height: 600px;\n"));
    // CSS takes one blend mode for each background layer, top layer first: the upper one
    // multiplies into the lower one.
    EXPECT_THAT(css, HasSubstr("background-blend-mode: multiply, normal;"));
    // The page carries the whole style sheet inside it, so it displays without t.css beside it.
    EXPECT_THAT(page, HasSubstr(css));
    EXPECT_THAT(page, HasSubstr("<div class=\"nql-weftblend-style\" style=\"left: "));
}

}  // namespace
