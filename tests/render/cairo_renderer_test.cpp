// Pictures drawn with cairo: colours, gradients, blend modes and the picture's size.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "host/render/cairo_renderer.h"
#include "tests/support/box_path.h"
#include "tests/support/temp_folder.h"

namespace nql::render {
namespace {

using nql::testing::filledBox;

// Renders small documents through renderDocument and compares pixels, picture sizes, PDF contents
// and error texts with values worked out beforehand. A test fills the fixture's document and
// options and calls draw, which writes the file and reads it back as a Picture whose pixels can be
// queried. Every draw of a test writes the fixture's current path, but a Picture loads its pixels
// when constructed, so an earlier one is not changed by a later draw. With the margin at 0 and no
// size given, one artwork unit becomes one pixel.
struct Picture {
    cairo_surface_t* surface;
    explicit Picture(const std::filesystem::path& file)
        : surface(cairo_image_surface_create_from_png(file.string().c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Red, green, blue and alpha of a pixel, 0..255 (unpremultiplied for opaque pixels).
    std::array<int, 4> at(int x, int y) const {
        // cairo requires a flush before the pixel memory of a surface is read directly.
        cairo_surface_flush(surface);
        // Rows lie a stride apart, which is counted in bytes and may exceed four times the width,
        // so the row is found as bytes before it is read as 32-bit pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        // cairo keeps a pixel as one native-endian word with alpha in the top byte, then red,
        // green and blue: opaque red, 0xFFFF0000, comes out as {255, 0, 0, 255}. Shifting the word
        // works for either byte order.
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 24)};
    }
};

struct Render : ::testing::Test {
    // Must stay declared before file, whose initialiser uses it, because members are initialised
    // in the order of their declaration.
    TempFolder folder;
    std::filesystem::path file = folder / "picture.png";
    doc::Document document{doc::ColorModel::rgb};
    RenderOptions options;
    void SetUp() override { options.margin = 0; }
    Picture draw() {
        EXPECT_EQ(renderDocument(document, file, Format::png, options), std::nullopt);
        // Returning the temporary builds the Picture directly in the caller, so its surface has
        // one owner and is destroyed once.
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

    // Starting again with one box leaves only the effect of the margin and the background to
    // check: with a margin of 5, pixel 1, 1 lies outside the box.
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
    // The picture is 20 high and its rows count downwards, so the centre of row 2 is at artwork y
    // 17.5, in the red box, and that of row 17 at 2.5, in the green one.
    Picture picture = draw();
    EXPECT_EQ(picture.at(5, 2), (std::array<int, 4>{255, 0, 0, 255}));  // top row: the upper one
    EXPECT_EQ(picture.at(5, 17), (std::array<int, 4>{0, 255, 0, 255}));
}

// Each object is drawn within what it can cover; a stroke reaches half its width beyond the fill.
TEST_F(Render, AThickStrokeIsDrawnBeyondTheFill) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 60, 60, doc::RgbColor{0, 1, 0})));
    // The stroke is centred on the box's edge, so on each axis it covers 15 to 25 and 35 to 45 and
    // leaves red only between 25 and 35. Pixel 43, 16 has its centre at artwork 43.5, 43.5, in the
    // corner square beyond 40 that only a mitred join fills.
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

// SVG's miter limit of 4: a corner of about 23 degrees (a miter 5.1 times the stroke's half
// width) is bevelled, so nothing is drawn a few units beyond its point.
TEST_F(Render, ASharpCornerIsBevelledPastTheMiterLimit) {
    doc::Path spike;
    for (doc::Point p : {doc::Point{0, 0}, {100, 20}, {0, 40}}) {
        spike.segments.push_back(doc::cornerSegment(p));
    }
    spike.closed = true;
    spike.style.stroke = {true, doc::RgbColor{0, 0, 1}, 10};
    ASSERT_TRUE(document.addPath(spike));
    Picture picture = draw();  // artwork -5..105 by -5..45
    // The points reach from 0 to 100 and the stroke adds 5 on each side, which makes 110. A full
    // miter, 5.1 times 5 or about 25 units, is not allowed for in the size.
    EXPECT_EQ(picture.width(), 110);
    EXPECT_EQ(picture.at(100, 25), (std::array<int, 4>{0, 0, 255, 255}));  // x 95: the stroke
    EXPECT_EQ(picture.at(108, 25)[3], 0);  // x 103: a miter would reach it
}

TEST_F(Render, LinearGradientRunsFromItsOriginAlongItsLength) {
    doc::Gradient gradient{"g",
                           doc::GradientType::linear,
                           {{0, 50, doc::RgbColor{0, 0, 0}}, {100, 50, doc::RgbColor{1, 1, 1}}}};
    const auto handle = document.addGradient(gradient);
    ASSERT_TRUE(handle);
    doc::GradientFill fill;
    fill.gradient = *handle;
    fill.origin = {0, 5};
    fill.length = 100;
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 100, 10, fill)));
    // The level rises by 2.55 per pixel. Measured at the pixel centres, 1.5 gives about 4, 50.5
    // about 129 and 98.5 about 251, which the limits below allow for.
    Picture picture = draw();
    EXPECT_LT(picture.at(1, 5)[0], 8);
    EXPECT_NEAR(picture.at(50, 5)[0], 128, 3);
    EXPECT_GT(picture.at(98, 5)[0], 248);
}

TEST_F(Render, AHalfTransparentStopOverWhiteDrawsGrey) {
    const doc::Gradient gradient{
        "g",
        doc::GradientType::linear,
        {{0, 50, doc::RgbColor{0, 0, 0}, 0.5f}, {100, 50, doc::RgbColor{0, 0, 0}, 0.5f}}};
    doc::GradientFill fill;
    fill.gradient = document.addGradient(gradient).value();
    fill.length = 10;
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, fill)));
    options.background = paint::Rgba{1, 1, 1, 1};
    const Picture picture = draw();
    // Both stops are alike, so the result must not change along the length. Black at half opacity
    // leaves half of the white, 127.5, and the opaque background keeps alpha at 255.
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
    // Yellow is (1, 1, 0) and cyan (0, 1, 1), so multiply gives (0, 1, 0), green, and difference
    // gives (1, 0, 1), magenta. Channels of only 0 and 1 leave nothing to round, which is why
    // these pixels can be compared exactly.
    const Case cases[] = {{0, {0, 255, 255, 255}},    // normal: cyan
                          {1, {0, 255, 0, 255}},      // multiply: green
                          {2, {255, 255, 255, 255}},  // screen: white
                          {8, {0, 255, 0, 255}},      // darken
                          {9, {255, 255, 255, 255}},  // lighten
                          {10, {255, 0, 255, 255}}};  // difference: magenta
    for (const Case& c : cases) {
        // Without a new document the boxes of the earlier modes would stay in the drawing.
        document = doc::Document(doc::ColorModel::rgb);
        ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{1, 1, 0})));
        doc::Path top = filledBox(0, 0, 10, 10, doc::RgbColor{0, 1, 1});
        top.blendMode = *doc::blendModeNumbered(c.mode);
        ASSERT_TRUE(document.addPath(top));
        EXPECT_EQ(draw().at(5, 5), c.expected) << "mode " << c.mode;
    }
}

// Each blend mode composites a violet (0.4, 0.2, 0.6) over an ochre (0.8, 0.6, 0.2), as an
// object's own mode and as a paint field's "Mode"; the expected pixels are the compositing
// formulas worked out by hand (to within rounding), and the PDF names the mode.
struct BlendCase {
    int32_t mode;
    const char* pdfName;  // none for normal
    std::array<int, 3> expected;
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.mode;
}

struct BlendModeRender : Render, ::testing::WithParamInterface<BlendCase> {
    static constexpr doc::RgbColor below{0.8f, 0.6f, 0.2f};
    static constexpr doc::RgbColor above{0.4f, 0.2f, 0.6f};
    // Serves both ways of setting the mode, and route tells in a failure message which one was
    // drawn. The box below is opaque, so alpha must be 255 whatever the mode.
    void expectPixel(std::array<int, 4> actual, const char* route) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(actual[c], GetParam().expected[c], 2) << route << " channel " << c;
        }
        EXPECT_EQ(actual[3], 255) << route;
    }
};

TEST_P(BlendModeRender, CompositesByItsFormulaInEveryOutput) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, below)));
    doc::Path top = filledBox(0, 0, 10, 10, above);
    top.blendMode = *doc::blendModeNumbered(GetParam().mode);
    ASSERT_TRUE(document.addPath(top));
    expectPixel(draw().at(5, 5), "the object's mode");

    std::string pdf;
    // replace_extension changes the fixture's own path, so the stream below opens the PDF. The
    // path is set back to .png before draw is called again.
    ASSERT_EQ(renderDocument(document, file.replace_extension(".pdf"), Format::pdf, options),
              std::nullopt);
    std::ifstream in(file, std::ios::binary);
    pdf.assign(std::istreambuf_iterator<char>(in), {});
    std::set<std::string> modes;
    // Finds entries such as "/BM /Multiply", with or without spaces between the key and the name.
    // Collecting the names in a set folds repeated entries into one.
    const std::regex blend("/BM */([A-Za-z]+)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), blend);
         it != std::sregex_iterator(); ++it) {
        // Normal is left out because it may be named for ordinary drawing as well; the case for
        // normal therefore expects an empty set.
        if ((*it)[1] != "Normal") modes.insert((*it)[1]);
    }
    EXPECT_EQ(modes, GetParam().pdfName ? std::set<std::string>{GetParam().pdfName}
                                        : std::set<std::string>{});
    file.replace_extension(".png");

    document = doc::Document(doc::ColorModel::rgb);
    doc::ArtStyle style;
    doc::PaintField over, under;
    over.color = above;
    over.blend.mode = GetParam().mode;
    under.color = below;
    style.fields = {over, under};  // top first
    // The path's plain fill is black, so it would show up as a wrong colour if the style's fields
    // did not cover or replace it.
    doc::Path styled = filledBox(0, 0, 10, 10, doc::GrayColor{0});
    styled.artStyle = document.addArtStyle(style).value();
    ASSERT_TRUE(document.addPath(styled));
    expectPixel(draw().at(5, 5), "the field's mode");
}

// Worked on single channels: overlay red, with 0.8 below, is the screen of 0.4 and 2 * 0.8 - 1 =
// 0.6, so 0.76 or 194. Colour dodge green is 0.6 / (1 - 0.2) = 0.75, or 191, and colour burn green
// is 1 - 0.4 / 0.2, which is negative and clamps to 0. The last four modes mix all the channels
// through their luminosity: hue first gives blue 1.06, and bringing that back to 1 also pulls red
// and green towards the luminosity of 0.616.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendModeRender,
    ::testing::Values(
        BlendCase{doc::numberOf(doc::BlendMode::normal), nullptr, {102, 51, 153}},
        BlendCase{doc::numberOf(doc::BlendMode::multiply), "Multiply", {82, 31, 31}},
        BlendCase{doc::numberOf(doc::BlendMode::screen), "Screen", {224, 173, 173}},
        BlendCase{doc::numberOf(doc::BlendMode::overlay), "Overlay", {194, 92, 61}},
        BlendCase{doc::numberOf(doc::BlendMode::softLight), "SoftLight", {196, 116, 64}},
        BlendCase{doc::numberOf(doc::BlendMode::hardLight), "HardLight", {163, 61, 92}},
        BlendCase{doc::numberOf(doc::BlendMode::colorDodge), "ColorDodge", {255, 191, 128}},
        BlendCase{doc::numberOf(doc::BlendMode::colorBurn), "ColorBurn", {128, 0, 0}},
        BlendCase{doc::numberOf(doc::BlendMode::darken), "Darken", {102, 51, 51}},
        BlendCase{doc::numberOf(doc::BlendMode::lighten), "Lighten", {204, 153, 153}},
        BlendCase{doc::numberOf(doc::BlendMode::difference), "Difference", {102, 102, 102}},
        BlendCase{doc::numberOf(doc::BlendMode::exclusion), "Exclusion", {143, 143, 143}},
        BlendCase{doc::numberOf(doc::BlendMode::hue), "Hue", {189, 123, 255}},
        BlendCase{doc::numberOf(doc::BlendMode::saturation), "Saturation", {188, 154, 86}},
        BlendCase{doc::numberOf(doc::BlendMode::color), "Color", {182, 131, 233}},
        BlendCase{doc::numberOf(doc::BlendMode::luminosity), "Luminosity", {112, 75, 0}}));

TEST_F(Render, AGivenSizeFitsTheArtworkCentred) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, doc::RgbColor{1, 0, 0})));
    options.width = 40;
    options.height = 20;
    // The 10 by 10 box is scaled by the smaller of 40 / 10 and 20 / 10, so it becomes 20 by 20 and
    // fills columns 10 to 29. Column 2 therefore stays transparent.
    Picture picture = draw();
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.at(20, 10), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(picture.at(2, 10)[3], 0);
    // A width of 0 is refused with an error text, unlike an unset width, which is derived from the
    // artwork.
    options.width = 0;
    EXPECT_NE(renderDocument(document, file, Format::png, options), std::nullopt);
}

TEST_F(Render, OneSideGivesTheOtherInProportionAndStretchFillsTheSize) {
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 20, 10, doc::RgbColor{1, 0, 0})));
    // The artwork is 20 by 10: a width of 60 scales it by 3 and gives height 30, and further down
    // a height of 5 scales it by 0.5 and gives width 10.
    options.width = 60;
    EXPECT_EQ(draw().height(), 30);
    // The width has to be unset, not just changed, or the height would no longer decide the size
    // alone.
    options.width.reset();
    options.height = 5;
    EXPECT_EQ(draw().width(), 10);
    options.width = 40;
    options.height = 40;
    // Without stretch the box would be 40 by 20, centred in rows 10 to 29, and both pixels checked
    // below would be transparent.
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
    doc::Gradient gradient{"g",
                           doc::GradientType::linear,
                           {{0, 50, doc::RgbColor{0, 0, 0}}, {100, 50, doc::RgbColor{1, 1, 1}}}};
    doc::GradientFill fill;
    fill.gradient = document.addGradient(gradient).value();
    fill.length = 10;
    fill.matrix = {1, 0, 0, 1e-6f, 0, 0};  // squeezes the gradient onto a line
    ASSERT_TRUE(document.addPath(filledBox(0, 0, 10, 10, fill)));
    // The fill vanishes without making the rendering fail, since draw also expects success.
    EXPECT_EQ(draw().at(5, 5)[3], 0);

    document = doc::Document(doc::ColorModel::rgb);
    // Sides of 7e32 units still fit in a float but are far beyond any picture that could be made
    // one pixel per unit.
    ASSERT_TRUE(
        document.addPath(filledBox(-3.5e32f, -3.5e32f, 3.5e32f, 3.5e32f, doc::RgbColor{1, 0, 0})));
    // Called directly because draw would report the expected refusal as a failure.
    const auto error = renderDocument(document, file, Format::png, options);
    ASSERT_TRUE(error.has_value());
    // The text has to name the option that gets the user further, not just the refusal.
    EXPECT_NE(error->find("give --size"), std::string::npos) << *error;
}

}  // namespace
}  // namespace nql::render
