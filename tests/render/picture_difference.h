// What the picture tests share: a document that uses every blend mode, and how far apart two
// drawings of it are.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "host/document/document.h"
#include "tests/support/box_path.h"

namespace nql::testing {

inline doc::GradientHandle addThreeStopGradient(doc::Document& document, doc::GradientType type,
                                                float midPoint) {
    doc::Gradient gradient{"g & <test>",
                           type,
                           {{0, midPoint, doc::RgbColor{0.9f, 0.1f, 0.2f}},
                            {60, 30, doc::RgbColor{0.1f, 0.8f, 0.3f}},
                            {100, 50, doc::RgbColor{0.2f, 0.3f, 0.9f}}}};
    return document.addGradient(gradient).value();
}

// Every blend mode, as an object's own mode and as a paint field's "Mode", over linear and
// radial gradients with midpoints, opacities and a matrix.
inline doc::Document everyModeDocument() {
    doc::Document document(doc::ColorModel::rgb);
    const doc::GradientHandle linear =
        addThreeStopGradient(document, doc::GradientType::linear, 70);
    const doc::GradientHandle radial =
        addThreeStopGradient(document, doc::GradientType::radial, 35);
    for (int32_t mode = 0; mode < 16; ++mode) {
        const float left = mode * 30.0f;
        doc::GradientFill under;
        under.gradient = linear;
        under.origin = {left, 0};
        under.angle = 90;
        under.length = 100;
        (void)document.addPath(filledBox(left, 0, left + 30, 100, under));

        doc::GradientFill over;
        over.gradient = radial;
        over.origin = {left + 15, 50};
        over.length = 40;
        over.hiliteAngle = 45;
        over.hiliteLength = 0.4f;
        doc::Path top = filledBox(left + 5, 10, left + 25, 90, over);
        top.blendMode = *doc::blendModeNumbered(mode);
        top.opacity = mode % 3 == 0 ? 0.7f : 1.0f;
        (void)document.addPath(top);

        // A styled object whose second field blends with the first by the mode.
        doc::ArtStyle style;
        doc::PaintField base;
        base.color = doc::RgbColor{0.95f, 0.85f, 0.1f};
        doc::PaintField field;
        doc::GradientFill placed;
        placed.gradient = linear;
        placed.matrix = {1, 0, 0.3f, 1, 0, 0};
        field.color = placed;
        field.placement = {0.2f, 0, 0};
        field.blend.mode = mode;
        field.blend.opacity = 0.8f;
        style.fields = {base, field};
        const auto styleHandle = document.addArtStyle(style);
        doc::Path styled = filledBox(left, 110, left + 30, 160, doc::GrayColor{0.5f});
        styled.artStyle = styleHandle.value();
        (void)document.addPath(styled);
    }
    return document;
}

// A PNG file's pixels.
struct Pixels {
    cairo_surface_t* surface;
    explicit Pixels(const std::filesystem::path& file)
        : surface(cairo_image_surface_create_from_png(file.string().c_str())) {}
    ~Pixels() { cairo_surface_destroy(surface); }
    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
};

// The mean difference of all channels over the columns [left, right), as a fraction of the full
// range.
inline double meanDifference(const Pixels& a, const Pixels& b, int left, int right) {
    const int height = cairo_image_surface_get_height(a.surface);
    double total = 0;
    for (int y = 0; y < height; ++y) {
        const auto* rowA =
            cairo_image_surface_get_data(a.surface) + y * cairo_image_surface_get_stride(a.surface);
        const auto* rowB =
            cairo_image_surface_get_data(b.surface) + y * cairo_image_surface_get_stride(b.surface);
        for (int x = left * 4; x < right * 4; ++x) total += std::abs(rowA[x] - rowB[x]);
    }
    return total / (255.0 * (right - left) * height * 4);
}

// The same over the whole picture.
inline double meanDifference(const Pixels& a, const Pixels& b) {
    const int width = cairo_image_surface_get_width(a.surface);
    EXPECT_EQ(width, cairo_image_surface_get_width(b.surface));
    EXPECT_EQ(cairo_image_surface_get_height(a.surface), cairo_image_surface_get_height(b.surface));
    return meanDifference(a, b, 0, width);
}

}  // namespace nql::testing
