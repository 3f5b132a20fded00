// Pictures drawn with cairo: colours, gradients, blend modes and the picture's size.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "host/render/cairo_renderer.h"
#include "tests/support/box_path.h"
#include "tests/support/temp_folder.h"

namespace nql::render {
namespace {

using nql::testing::filledBox;

struct Picture {
    cairo_surface_t* surface;
    explicit Picture(const std::filesystem::path& file)
        : surface(cairo_image_surface_create_from_png(file.string().c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Red, green, blue and alpha of a pixel, 0..255 (unpremultiplied for opaque pixels).
    std::array<int, 4> at(int x, int y) const {
        cairo_surface_flush(surface);
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 24)};
    }
};

struct Render : ::testing::Test {
    TempFolder folder;
    std::filesystem::path file = folder / "picture.png";
    doc::Document document{doc::ColorModel::rgb};
    RenderOptions options;
    void SetUp() override { options.margin = 0; }
    Picture draw() {
        EXPECT_EQ(renderDocument(document, file, Format::png, options), std::nullopt);
        return Picture(file);
    }
};

TEST_F(Render, SolidFillsOnATransparentOrGivenBackground) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{1, 0, 0})));
    ASSERT_TRUE(document.addPath(filledBox(10, 0, 20, 10, doc::GrayColor{1})));  // gray 1 is black
    Picture picture = draw();
    EXPECT_EQ(picture.width(), 20);
    EXPECT_EQ(picture.height(), 10);
    EXPECT_EQ(picture.at(5, 5), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(picture.at(15, 5), (std::array<int, 4>{0, 0, 0, 255}));

    document = doc::Document(doc::ColorModel::rgb);
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{1, 0, 0})));
    options.margin = 5;
    EXPECT_EQ(draw().at(1, 1)[3], 0);  // the margin stays transparent
    options.background = paint::Rgba{0, 0, 1, 1};
    EXPECT_EQ(draw().at(1, 1), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(Render, ArtworkYGrowsUpwards) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{0, 1, 0})));
    ASSERT_TRUE(document.addPath(filledBox(0, 10, 10, 20, doc::RgbColor{1, 0, 0})));
    Picture picture = draw();
    EXPECT_EQ(picture.at(5, 2), (std::array<int, 4>{255, 0, 0, 255}));   // top row: the upper one
    EXPECT_EQ(picture.at(5, 17), (std::array<int, 4>{0, 255, 0, 255}));
}

// Each object is drawn within what it can cover; a stroke reaches half its width beyond the fill.
TEST_F(Render, AThickStrokeIsDrawnBeyondTheFill) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 60, 60, doc::RgbColor{0, 1, 0})));
    doc::Path framed = filledBox(20, 20, 40, 40, doc::RgbColor{1, 0, 0});
    framed.style.stroke = {true, doc::RgbColor{0, 0, 1}, 10};
    ASSERT_TRUE(document.addPath(framed));
    Picture picture = draw();
    EXPECT_EQ(picture.at(5, 30), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(picture.at(16, 30), (std::array<int, 4>{0, 0, 255, 255}));  // the outer half
    EXPECT_EQ(picture.at(30, 30), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(picture.at(43, 16), (std::array<int, 4>{0, 0, 255, 255}));  // a corner's miter

    // Alone, the stroke widens the picture by half its width on every side.
    document = doc::Document(doc::ColorModel::rgb);
    ASSERT_TRUE(document.addPath(framed));
    Picture alone = draw();
    EXPECT_EQ(alone.width(), 30);
    EXPECT_EQ(alone.height(), 30);
    EXPECT_EQ(alone.at(1, 15), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(Render, LinearGradientRunsFromItsOriginAlongItsLength) {
    doc::Gradient gradient{"g", doc::GradientType::linear,
                           {{0, 50, doc::RgbColor{0, 0, 0}}, {100, 50, doc::RgbColor{1, 1, 1}}}};
    const auto handle = document.addGradient(gradient);
    ASSERT_TRUE(handle);
    doc::GradientFill fill;
    fill.gradient = *handle;
    fill.origin = {0, 5};
    fill.length = 100;
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 100, 10, fill)));
    Picture picture = draw();
    EXPECT_LT(picture.at(1, 5)[0], 8);
    EXPECT_NEAR(picture.at(50, 5)[0], 128, 3);
    EXPECT_GT(picture.at(98, 5)[0], 248);
}

TEST_F(Render, AHalfTransparentStopOverWhiteDrawsGrey) {
    const doc::Gradient gradient{"g", doc::GradientType::linear,
                                 {{0, 50, doc::RgbColor{0, 0, 0}, 0.5f},
                                  {100, 50, doc::RgbColor{0, 0, 0}, 0.5f}}};
    doc::GradientFill fill;
    fill.gradient = document.addGradient(gradient).value();
    fill.length = 10;
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, fill)));
    options.background = paint::Rgba{1, 1, 1, 1};
    const Picture picture = draw();
    for (const int x : {1, 5, 8}) {
        const std::array<int, 4> pixel = picture.at(x, 5);
        EXPECT_NEAR(pixel[0], 128, 2) << x;
        EXPECT_EQ(pixel[0], pixel[1]);
        EXPECT_EQ(pixel[3], 255);
    }
}

TEST_F(Render, TheObjectsBlendModeCompositesItOverWhatIsBelow) {
    struct Case {
        int32_t mode;
        std::array<int, 4> expected;  // yellow below, cyan on top
    };
    const Case cases[] = {{0, {0, 255, 255, 255}},   // normal: cyan
                          {1, {0, 255, 0, 255}},     // multiply: green
                          {2, {255, 255, 255, 255}}, // screen: white
                          {8, {0, 255, 0, 255}},     // darken
                          {9, {255, 255, 255, 255}}, // lighten
                          {10, {255, 0, 255, 255}}}; // difference: magenta
    for (const Case& c : cases) {
        document = doc::Document(doc::ColorModel::rgb);
        ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{1, 1, 0})));
        doc::Path top = filledBox(0, 0, 10, 10, doc::RgbColor{0, 1, 1});
        top.blendMode = *doc::blendModeNumbered(c.mode);
        ASSERT_TRUE(document.addPath(top));
        EXPECT_EQ(draw().at(5, 5), c.expected) << "mode " << c.mode;
    }
}

TEST_F(Render, AGivenSizeFitsTheArtworkCentred) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{1, 0, 0})));
    options.width = 40;
    options.height = 20;
    Picture picture = draw();
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.at(20, 10), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(picture.at(2, 10)[3], 0);
    options.width = 0;
    EXPECT_NE(renderDocument(document, file, Format::png, options), std::nullopt);
}

TEST_F(Render, OneSideGivesTheOtherInProportionAndStretchFillsTheSize) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 20, 10, doc::RgbColor{1, 0, 0})));
    options.width = 60;
    EXPECT_EQ(draw().height(), 30);
    options.width.reset();
    options.height = 5;
    EXPECT_EQ(draw().width(), 10);
    options.width = 40;
    options.height = 40;
    options.stretch = true;
    const Picture stretched = draw();
    EXPECT_EQ(stretched.at(1, 1), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(stretched.at(38, 38), (std::array<int, 4>{255, 0, 0, 255}));
}

}  // namespace
}  // namespace nql::render

namespace nql::render {
namespace {

TEST_F(Render, AFlattenedGradientPaintsNothingAndAHugeArtworkIsRefused) {
    doc::Gradient gradient{"g", doc::GradientType::linear,
                           {{0, 50, doc::RgbColor{0, 0, 0}}, {100, 50, doc::RgbColor{1, 1, 1}}}};
    doc::GradientFill fill;
    fill.gradient = document.addGradient(gradient).value();
    fill.length = 10;
    fill.matrix = {1, 0, 0, 1e-6f, 0, 0};  // squeezes the gradient onto a line
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, fill)));
    EXPECT_EQ(draw().at(5, 5)[3], 0);

    document = doc::Document(doc::ColorModel::rgb);
    ASSERT_TRUE(document.addPath(filledBox(-3.5e32f, -3.5e32f, 3.5e32f, 3.5e32f, doc::RgbColor{1, 0, 0})));
    const auto error = renderDocument(document, file, Format::png, options);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("give --size"), std::string::npos) << *error;
}

}  // namespace
}  // namespace nql::render
