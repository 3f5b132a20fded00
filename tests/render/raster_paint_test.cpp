// The raster drawing's own pieces against cairo's, which the PDF drawing and librsvg use: the
// separable blend modes pixel by pixel, and gradients sampled into ramps at any angle.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/render/cairo_paint.h"
#include "host/render/layer_shader.h"
#include "host/render/separable_blend.h"

namespace nql::render {
namespace {

// Both halves take cairo's output as the reference and allow only a small difference per channel.
// The blend tests build premultiplied samples with pixel and samplePixels, run them through
// blendRow, which overwrites the destination row, and compare each result with a 1 x 1 cairo
// painting from blendedByCairo. The gradient tests hand one PaintLayer and one device transform to
// both cairo and LayerShader, then compare the two images row by row. Cases outside the raster
// code's reach, the non-separable modes and a focal point on its circle, are checked to be
// declined.
uint32_t pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
}

// Alpha counts as a channel too, since the shift runs through 0, 8, 16 and 24. The casts to int
// come before the subtraction because an unsigned 3 - 5 would wrap instead of giving -2.
int largestChannelDifference(uint32_t x, uint32_t y) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>(x >> shift & 0xff) -
                                             static_cast<int>(y >> shift & 0xff)));
    }
    return largest;
}

// Premultiplied pixels of several alphas and colours, each blended onto each.
std::vector<uint32_t> samplePixels() {
    // Four alphas by four values give 16 entries. At alpha 0 all four collapse to the pixel 0, so
    // transparent black is covered as both source and destination.
    std::vector<uint32_t> pixels;
    for (uint32_t a : {0u, 64u, 200u, 255u}) {
        for (uint32_t v : {0u, 40u, 128u, 255u})
            pixels.push_back(pixel(a, v, 255 - v, (v * 7) % 256));
    }
    return pixels;
}

uint32_t blendedByCairo(doc::BlendMode mode, uint32_t src, uint32_t dst) {
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)) = dst;
    *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(source)) = src;
    // The pixels were written straight into the surfaces' memory, so cairo has to be told before
    // it reads them.
    cairo_surface_mark_dirty(target);
    cairo_surface_mark_dirty(source);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, source, 0, 0);
    // Cairo's default operator is OVER; without this line every mode would be compared with plain
    // painting.
    cairo_set_operator(cr, operatorOf(mode));
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixel is read, and the pixel is copied out
    // before the surface that owns it is destroyed.
    cairo_surface_flush(target);
    const uint32_t result = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target));
    cairo_surface_destroy(source);
    cairo_surface_destroy(target);
    return result;
}

TEST(SeparableBlend, EveryModeAgreesWithCairosOperator) {
    const std::vector<uint32_t> pixels = samplePixels();
    for (int32_t number = 0; number < doc::blendModeCount; ++number) {
        const doc::BlendMode mode = *doc::blendModeNumbered(number);
        if (!isSeparable(mode)) continue;
        for (uint32_t src : pixels) {
            // A fresh copy for each source, because blendRow writes its result over the
            // destinations; pixels[i] stays the untouched destination for cairo and for the
            // failure message.
            std::vector<uint32_t> row(pixels);
            const std::vector<uint32_t> sources(row.size(), src);
            blendRow(mode, sources.data(), row.data(), static_cast<int>(row.size()));
            for (size_t i = 0; i < row.size(); ++i) {
                const uint32_t expected = blendedByCairo(mode, src, pixels[i]);
                // Two steps of 255 leave room for the two sides rounding differently.
                EXPECT_LE(largestChannelDifference(row[i], expected), 2)
                    << doc::cssName(mode) << std::hex << " src " << src << " dst " << pixels[i]
                    << ": " << row[i] << " against " << expected;
            }
        }
    }
}

// A long row goes through vectors of several pixels where the processor has them, the rest and a
// row of one pixel by the loop over pixels: the same bytes either way.
TEST(SeparableBlend, ARowBlendsAsItsPixelsOneByOne) {
    const std::vector<uint32_t> pixels = samplePixels();
    std::vector<uint32_t> sources, destinations;
    for (uint32_t src : pixels) {
        for (uint32_t dst : pixels) sources.push_back(src), destinations.push_back(dst);
    }
    // The pairs so far number 16 x 16 = 256, so this one makes 257 and leaves a single pixel over
    // after vectors of eight.
    sources.push_back(pixel(128, 1, 2, 3));  // one past a multiple of eight
    destinations.push_back(pixel(255, 4, 5, 6));
    for (int32_t number = 0; number < doc::blendModeCount; ++number) {
        const doc::BlendMode mode = *doc::blendModeNumbered(number);
        if (!isSeparable(mode)) continue;
        std::vector<uint32_t> row = destinations, oneByOne = destinations;
        blendRow(mode, sources.data(), row.data(), static_cast<int>(row.size()));
        for (size_t i = 0; i < oneByOne.size(); ++i) blendRow(mode, &sources[i], &oneByOne[i], 1);
        // Equality is exact here, unlike the comparison with cairo: a pixel's result may not
        // depend on its position in the row or on the row's length.
        EXPECT_EQ(row, oneByOne) << doc::cssName(mode);
    }
}

TEST(SeparableBlend, TheModesThatMixChannelsAreLeftToCairo) {
    for (doc::BlendMode mode : {doc::BlendMode::hue, doc::BlendMode::saturation,
                                doc::BlendMode::color, doc::BlendMode::luminosity}) {
        EXPECT_FALSE(isSeparable(mode)) << doc::cssName(mode);
    }
    // The tests above skip whatever isSeparable refuses, so a version refusing everything would
    // pass them without blending; this line catches that.
    EXPECT_TRUE(isSeparable(doc::BlendMode::exclusion));
}

// A 3-stop gradient placed at an angle (linear) or with its focal point off centre (radial),
// shaded by the ramp and drawn by cairo's own pattern at 64 x 64 pixels.
struct ShaderCase {
    const char* name;
    bool radial;
    float angle;
};

class RampShader : public ::testing::TestWithParam<ShaderCase> {};

TEST_P(RampShader, AgreesWithCairosGradient) {
    doc::Gradient gradient{
        "g",
        GetParam().radial ? doc::GradientType::radial : doc::GradientType::linear,
        {{0, 50, doc::RgbColor{1, 0, 0}},
         {40, 30, doc::RgbColor{0, 1, 0}},
         {100, 50, doc::RgbColor{0, 0, 1}}}};
    paint::PaintLayer layer;
    paint::GradientPlacement placement;
    // The placement holds a pointer, so the gradient must outlive the layer and whatever is made
    // from it.
    placement.gradient = &gradient;
    placement.radial = GetParam().radial;
    placement.start = {10, 20};
    // The ramp is 40 long from (10, 20): level ends at (50, 20), upright at about (10, 60), and
    // backwards at about (-18.3, 48.3), running right to left.
    placement.end = {10 + 40 * std::cos(GetParam().angle * 3.14159265f / 180),
                     20 + 40 * std::sin(GetParam().angle * 3.14159265f / 180)};
    placement.center = {32, 30};
    // The offset from the centre is (6, -4), about 7.2 long and well inside the radius of 28, so
    // LayerShader accepts it.
    placement.focal = {38, 26};
    placement.radius = 28;
    placement.matrix = {1, 0, 0.2f, 0.9f, 2, 1};
    layer.gradient = placement;
    // The device flips y and scales, as a picture does.
    const Affine toDevice{1.1, 0, 0, -1.1, -3, 66};

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(image);
    const cairo_matrix_t matrix{toDevice.xx, toDevice.yx, toDevice.xy,
                                toDevice.yy, toDevice.x0, toDevice.y0};
    // The matrix must be set before the source, since cairo fixes a pattern to the user space in
    // force when cairo_set_source is called.
    cairo_set_matrix(cr, &matrix);
    Pattern source = sourceOf(layer);
    cairo_set_source(cr, source.get());
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);

    const std::optional<LayerShader> shader = LayerShader::of(layer, toDevice);
    ASSERT_TRUE(shader);
    std::vector<uint32_t> row(64);
    int largest = 0;
    for (int y = 0; y < 64; ++y) {
        shader->shadeRow(0, y, 64, row.data());
        const auto* expected = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
        for (int x = 0; x < 64; ++x)
            largest = std::max(largest, largestChannelDifference(row[x], expected[x]));
    }
    cairo_surface_destroy(image);
    EXPECT_LE(largest, 3);
}

INSTANTIATE_TEST_SUITE_P(Placements, RampShader,
                         ::testing::Values(ShaderCase{"level", false, 0},
                                           ShaderCase{"upright", false, 90},
                                           ShaderCase{"angled", false, 45},
                                           ShaderCase{"backwards", false, 135},
                                           ShaderCase{"radial", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The focal point lies 10 from the centre and the radius is 10. The equation for a point's place
// on the ramp then loses its square term, 10² - 10² = 0, and of returns no shader.
TEST(RampShaderLimits, AFocalPointOnItsCircleIsLeftToCairo) {
    doc::Gradient gradient{"g",
                           doc::GradientType::radial,
                           {{0, 50, doc::RgbColor{1, 0, 0}}, {100, 50, doc::RgbColor{0, 0, 1}}}};
    paint::PaintLayer layer;
    paint::GradientPlacement placement;
    placement.gradient = &gradient;
    placement.radial = true;
    placement.center = {0, 0};
    placement.focal = {10, 0};
    placement.radius = 10;
    layer.gradient = placement;
    EXPECT_FALSE(LayerShader::of(layer, {}));
}

}  // namespace
}  // namespace nql::render
