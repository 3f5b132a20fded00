// The web page of a document drawn by Chromium (headless, as Debian ships it) against our PNG
// of the same document: the CSS layers, blend modes and opacities draw what cairo draws. Skipped
// where no chromium is on the PATH.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/io/html_export.h"
#include "host/render/cairo_renderer.h"
#include "tests/render/picture_difference.h"
#include "tests/support/temp_folder.h"

namespace nql::render {
namespace {

using nql::testing::meanDifference;
using nql::testing::Pixels;

std::optional<std::filesystem::path> chromiumOnPath() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const auto candidate = std::filesystem::path(folder) / name;
            if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return std::nullopt;
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

struct BrowserAgreement : ::testing::Test {
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    std::optional<std::filesystem::path> chromium = chromiumOnPath();

    void SetUp() override {
        if (!chromium) GTEST_SKIP() << "no chromium on the PATH";
        std::filesystem::create_directories(folder / "profile");
    }

    // Chromium's screenshot of the page, at the size of our PNG.
    void screenshot(const std::filesystem::path& page, const Pixels& size,
                    const std::filesystem::path& shot) {
        const int width = cairo_image_surface_get_width(size.surface);
        const int height = cairo_image_surface_get_height(size.surface);
        std::string command =
            quoted(*chromium) +
            " --headless --disable-gpu --no-first-run --disable-background-networking"
            " --disable-component-update --disable-sync --hide-scrollbars"
            " --force-color-profile=srgb --user-data-dir=" +
            quoted(folder / "profile") + " --window-size=" + std::to_string(width) + "," +
            std::to_string(height) + " --screenshot=" + quoted(shot);
        // Chromium's sandbox cannot start for root.
        if (geteuid() == 0) command += " --no-sandbox";
        command +=
            " " +
            quoted(std::filesystem::path("file://" + std::filesystem::absolute(page).string())) +
            " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    double differenceOf(const std::filesystem::path& page, const std::filesystem::path& png) {
        const Pixels ours(png);
        EXPECT_TRUE(ours.ok()) << png;
        if (!ours.ok()) return 1;
        screenshot(page, ours, folder / "shot.png");
        const Pixels theirs(folder / "shot.png");
        EXPECT_TRUE(theirs.ok());
        return theirs.ok() ? meanDifference(ours, theirs) : 1;
    }
};

struct TextureCase {
    const char* label;
    std::string settings;
};

void PrintTo(const TextureCase& c, std::ostream* out) {
    *out << c.label;
}

class TextureInBrowser : public BrowserAgreement,
                         public ::testing::WithParamInterface<TextureCase> {};

// The texture's page and PNG from one run of nql.
TEST_P(TextureInBrowser, DrawsWithinTwoPercentOfThePng) {
    const std::string command = std::string(NQL_BUILT_BIN) + " run weftblend --seed 7 " +
                                GetParam().settings + " --background white -o " +
                                quoted(folder / "page.html") + " -o " +
                                quoted(folder / "picture.png") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_LT(differenceOf(folder / "page.html", folder / "picture.png"), 0.02);
}

std::vector<TextureCase> textureCases() {
    // 80 is the blend of the two line gradients' fills, 88 the mode of the random-colour overlay
    // fill, 52 a random opacity of the first fill, 82 the shape.
    static const char* kModes[16] = {"Normal",    "Multiply",   "Screen",     "Overlay",
                                     "SoftLight", "HardLight",  "ColorDodge", "ColorBurn",
                                     "Darken",    "Lighten",    "Difference", "Exclusion",
                                     "Hue",       "Saturation", "Color",      "Luminosity"};
    std::vector<TextureCase> cases;
    for (int mode = 0; mode < 16; ++mode)
        cases.push_back({kModes[mode], "--set 80=" + std::to_string(mode)});
    cases.push_back({"OverlayFillAndOpacity", "--set 88=3 --set 52=1"});
    cases.push_back({"StarShape", "--set 82=9 --set 80=2"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Settings, TextureInBrowser, ::testing::ValuesIn(textureCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Objects' own blend modes and opacities, styled fields over radial gradients with hilites and
// matrices, and strokes, on a given size and background.
TEST_F(BrowserAgreement, EveryBlendModeOfObjectsAndFieldsAndStrokes) {
    doc::Document document = nql::testing::everyModeDocument();
    const doc::GradientHandle gradient = *document.gradientAt(0);
    for (int32_t mode = 0; mode < 16; mode += 5) {
        doc::Path stroked = nql::testing::boxPath(mode * 30.0f + 4, 170, mode * 30.0f + 50, 220);
        doc::GradientFill along = doc::fillOf(gradient);
        along.origin = {mode * 30.0f, 0};
        along.length = 60;
        stroked.style.stroke = {true, along, 6};
        stroked.style.fill = {true, doc::RgbColor{0.2f, 0.6f, 0.9f}};
        stroked.blendMode = *doc::blendModeNumbered(mode);
        (void)document.addPath(stroked);
    }
    RenderOptions options;
    options.width = 700;
    options.height = 300;
    options.background = paint::Rgba{0.95, 0.9, 0.8, 1};
    ASSERT_EQ(renderDocument(document, folder / "picture.png", Format::png, options), std::nullopt);
    io::HtmlOptions page;
    page.width = options.width;
    page.height = options.height;
    page.background = options.background;
    std::ofstream(folder / "page.html") << io::formatHtml(document, page);
    EXPECT_LT(differenceOf(folder / "page.html", folder / "picture.png"), 0.02);
}

}  // namespace
}  // namespace nql::render
