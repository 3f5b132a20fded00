// The PNG drawn with cairo and librsvg's drawing of the SVG export of the same document agree:
// the two outputs share one model of paint layers, and this holds it to account.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>

#include "host/io/svg_export.h"
#include "host/render/cairo_renderer.h"
#include "tests/render/picture_difference.h"
#include "tests/support/box_path.h"
#include "tests/support/temp_folder.h"

namespace nql::render {
namespace {

using nql::testing::everyModeDocument;
using nql::testing::filledBox;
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
    const int width = cairo_image_surface_get_width(ours.surface);
    ASSERT_EQ(width, cairo_image_surface_get_width(theirs.surface));
    ASSERT_EQ(cairo_image_surface_get_height(ours.surface),
              cairo_image_surface_get_height(theirs.surface));
    // Mode by mode, so that one mode drawn wrong is not lost in the mean of sixteen.
    const int margin = (width - 16 * 30) / 2;
    for (int32_t mode = 0; mode < 16; ++mode) {
        const int left = margin + mode * 30;
        EXPECT_LT(meanDifference(ours, theirs, left, left + 30), 0.005) << "mode " << mode;
    }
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
    for (float left : {0.0f, 40.0f, 80.0f})
        (void)document.addPath(nql::testing::filledBox(left, 0, left + 30, 30, fill));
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

// Colours are written to the nearest 8-bit step, and an object's opacity whenever it is below 1.
TEST(SvgExport, WritesColoursAndOpacitiesAsTheyAre) {
    doc::Document document(doc::ColorModel::rgb);
    doc::Path red = filledBox(0, 0, 10, 10, doc::RgbColor{1, 0.2f, 0});
    red.opacity = 0.995f;
    ASSERT_TRUE(document.addPath(red));
    ASSERT_TRUE(document.addPath(filledBox(20, 0, 30, 10, doc::GrayColor{0.75f})));  // 25% light
    const std::string svg = io::formatSvg(document);
    EXPECT_NE(svg.find("fill=\"#ff3300\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#404040\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("opacity=\"0.995\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("opacity=\"1\""), std::string::npos) << svg;
}

// Artwork y grows upwards and the picture's downwards: the one group around the artwork turns
// it over, so the artwork's top left corner lands on the picture's, a margin in.
TEST(SvgExport, TurnsTheArtworkOverIntoThePicture) {
    doc::Document document(doc::ColorModel::rgb);
    ASSERT_TRUE(document.addPath(filledBox(10, 20, 30, 50, doc::RgbColor{1, 0, 0})));
    for (const float margin : {0.0f, 5.0f}) {
        SCOPED_TRACE(margin);
        const std::string svg = io::formatSvg(document, {margin});
        std::smatch size, flip;
        const std::regex sizeText(R"re(width="([^"]+)" height="([^"]+)")re");
        ASSERT_TRUE(std::regex_search(svg, size, sizeText));
        EXPECT_EQ(std::stod(size[1]), 20 + 2 * margin);
        EXPECT_EQ(std::stod(size[2]), 30 + 2 * margin);
        const std::regex flipText(
            R"re(<g transform="matrix\(([^ ]+) ([^ ]+) ([^ ]+) ([^ ]+) ([^ ]+) ([^ ]+)\)">)re");
        ASSERT_TRUE(std::regex_search(svg, flip, flipText));
        double m[6];
        for (int i = 0; i < 6; ++i) m[i] = std::stod(flip[i + 1]);
        auto picture = [&](double x, double y) {
            return std::pair{m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
        };
        EXPECT_EQ(picture(10, 50), (std::pair<double, double>{margin, margin}));  // top left
        EXPECT_EQ(picture(30, 20), (std::pair<double, double>{20 + margin, 30 + margin}));
    }
}

}  // namespace
}  // namespace nql::render
