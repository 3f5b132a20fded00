// The PNG drawn with cairo and librsvg's drawing of the SVG export of the same document agree:
// the two outputs share one model of paint layers, and this holds it to account.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "host/io/svg_export.h"
#include "host/render/cairo_renderer.h"
#include "tests/render/picture_difference.h"
#include "tests/support/temp_folder.h"

namespace nql::render {
namespace {

using nql::testing::everyModeDocument;
using nql::testing::meanDifference;
using nql::testing::Pixels;

TEST(SvgAgreement, CairoAndLibrsvgDrawTheSamePicture) {
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const doc::Document document = everyModeDocument();

    RenderOptions options;
    options.background = paint::Rgba{1, 1, 1, 1};
    ASSERT_EQ(renderDocument(document, folder / "cairo.png", Format::png, options), std::nullopt);
    ASSERT_EQ(io::writeSvgFile(document, folder / "picture.svg"), std::nullopt);
    const std::string command = "rsvg-convert --background-color=white -o '" +
                                (folder / "rsvg.png").string() + "' '" +
                                (folder / "picture.svg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Pixels ours(folder / "cairo.png"), theirs(folder / "rsvg.png");
    ASSERT_TRUE(ours.ok() && theirs.ok());
    EXPECT_LT(meanDifference(ours, theirs), 0.02);
}

TEST(SvgExport, EscapesDocumentTextsAndIsWellFormed) {
    const std::string svg = io::formatSvg(everyModeDocument());
    EXPECT_NE(svg.find("data-name=\"g &amp; &lt;test&gt;\""), std::string::npos);
    EXPECT_EQ(svg.find("g & <test>"), std::string::npos);
    EXPECT_NE(svg.find("mix-blend-mode:luminosity"), std::string::npos);
    EXPECT_NE(svg.find("isolation:isolate"), std::string::npos);
}

// Paths painted by one gradient in one placement share its definition; another placement of the
// same gradient is a definition of its own, and each reference names a definition that is there.
TEST(SvgExport, WritesOneDefinitionPerGradientAndPlacement) {
    doc::Document document(doc::ColorModel::rgb);
    doc::GradientFill fill;
    fill.gradient = nql::testing::addThreeStopGradient(document, doc::GradientType::linear, 50);
    fill.length = 30;
    for (float left : {0.0f, 40.0f, 80.0f}) (void)document.addPath(nql::testing::filledBox(left, 0, left + 30, 30, fill));
    fill.angle = 45;
    (void)document.addPath(nql::testing::filledBox(120, 0, 150, 30, fill));

    const std::string svg = io::formatSvg(document);
    auto count = [&](std::string_view text) {
        size_t n = 0;
        for (size_t at = svg.find(text); at != std::string::npos; at = svg.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<linearGradient"), 2u);
    EXPECT_EQ(count("fill=\"url(#gradient-1)\""), 3u);
    EXPECT_EQ(count("fill=\"url(#gradient-2)\""), 1u);
    EXPECT_EQ(count("id=\"gradient-1\""), 1u);
    EXPECT_EQ(count("id=\"gradient-2\""), 1u);
}

}  // namespace
}  // namespace nql::render
