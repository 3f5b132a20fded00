#include "host/render/cairo_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "host/io/replace_file.h"
#include "host/render/cairo_bytes.h"

namespace nql::render {

namespace {

using paint::Box;
using paint::PaintLayer;

cairo_operator_t operatorOf(doc::BlendMode mode) {
#define NQL_CAIRO_OPERATOR(mode, css, cairo) CAIRO_OPERATOR_##cairo,
    static constexpr cairo_operator_t kOperators[] = {NQL_BLEND_MODES(NQL_CAIRO_OPERATOR)};
#undef NQL_CAIRO_OPERATOR
    static_assert(std::size(kOperators) == doc::blendModeCount);
    return kOperators[static_cast<size_t>(doc::numberOf(mode)) % doc::blendModeCount];
}

void tracePath(cairo_t* cr, const doc::Path& path) {
    const auto& segments = path.segments;
    if (segments.empty()) return;
    cairo_move_to(cr, segments[0].p.x, segments[0].p.y);
    for (size_t i = 1; i < segments.size(); ++i) {
        const auto& from = segments[i - 1];
        const auto& to = segments[i];
        cairo_curve_to(cr, from.out.x, from.out.y, to.in.x, to.in.y, to.p.x, to.p.y);
    }
    if (path.closed) {
        const auto& last = segments.back();
        const auto& first = segments.front();
        cairo_curve_to(cr, last.out.x, last.out.y, first.in.x, first.in.y, first.p.x, first.p.y);
        cairo_close_path(cr);
    }
}

using Pattern = std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)>;

// Null when the layer paints nothing (no colour, or a gradient that is gone).
Pattern sourceOf(const PaintLayer& layer) {
    Pattern none(nullptr, cairo_pattern_destroy);
    if (!layer.gradient) {
        const paint::Rgba color = paint::toSrgb(layer.color);
        if (color.a == 0) return none;
        return Pattern(cairo_pattern_create_rgba(color.r, color.g, color.b, color.a),
                       cairo_pattern_destroy);
    }
    const paint::GradientPlacement& placement = *layer.gradient;
    if (placement.gradient == nullptr) return none;
    Pattern pattern(
        placement.radial
            ? cairo_pattern_create_radial(placement.focal.x, placement.focal.y, 0,
                                          placement.center.x, placement.center.y, placement.radius)
            : cairo_pattern_create_linear(placement.start.x, placement.start.y, placement.end.x,
                                          placement.end.y),
        cairo_pattern_destroy);
    for (const paint::ColorStop& stop : paint::renderStops(*placement.gradient)) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, stop.color.r, stop.color.g,
                                          stop.color.b, stop.color.a);
    }
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    // The fill's matrix takes gradient space to the artwork; a pattern's matrix goes the other way.
    const doc::Matrix& m = placement.matrix;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
    if (cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_matrix(pattern.get(), &matrix);
    }
    return pattern;
}

// Clips to what the path can cover: a group is as large as the clip, and painting outside the
// path changes nothing under any of the blend modes, so a picture of many small paths costs
// their areas, not the whole canvas for each.
void clipToReach(cairo_t* cr, const doc::Path& path, const std::vector<PaintLayer>& layers) {
    double width = 0;
    for (const PaintLayer& layer : layers) {
        if (layer.stroke) width = std::max(width, static_cast<double>(layer.strokeWidth));
    }
    tracePath(cr, path);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_set_line_width(cr, width);
    cairo_set_miter_limit(cr, 4);
    if (width > 0) {
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
        cairo_fill_extents(cr, &fx1, &fy1, &fx2, &fy2);
        x1 = std::min(x1, fx1), y1 = std::min(y1, fy1), x2 = std::max(x2, fx2), y2 = std::max(y2, fy2);
    } else {
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
    cairo_clip(cr);
}

void drawPath(cairo_t* cr, const doc::Document& document, const doc::Path& path) {
    const std::vector<PaintLayer> layers = paint::layersOf(document, path);
    cairo_save(cr);
    clipToReach(cr, path, layers);
    // Each art object is composited as one group, so its fields blend with each other first.
    cairo_push_group(cr);
    for (const PaintLayer& layer : layers) {
        Pattern source = sourceOf(layer);
        if (!source) continue;
        cairo_push_group(cr);
        tracePath(cr, path);
        cairo_set_source(cr, source.get());
        if (layer.stroke) {
            cairo_set_line_width(cr, layer.strokeWidth);
            cairo_set_miter_limit(cr, 4);  // SVG's default, so the PNG and the SVG agree
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, operatorOf(layer.blendMode));
        cairo_paint_with_alpha(cr, std::clamp(layer.opacity, 0.0f, 1.0f));
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, operatorOf(path.blendMode));
    cairo_paint_with_alpha(cr, std::clamp(path.opacity, 0.0f, 1.0f));
    cairo_restore(cr);
}

}  // namespace

doc::Result<std::string, DrawFailure> drawDocument(const doc::Document& document, Format format,
                                                   const RenderOptions& options) {
    const Box box = paint::artworkBox(document);
    constexpr double kMaxSide = 20000;
    const double artWidth = std::max(1.0, static_cast<double>(box.width())) + 2 * options.margin;
    const double artHeight = std::max(1.0, static_cast<double>(box.height())) + 2 * options.margin;
    // Checked as reals first: the artwork's own size can be far beyond any integer.
    if (!options.width && !(std::ceil(artWidth) <= kMaxSide && std::ceil(artHeight) <= kMaxSide)) {
        return DrawFailure{"the artwork spans " + std::to_string(artWidth) + " by " +
                           std::to_string(artHeight) +
                           " units, more than 20000 pixels; give --size WxH"};
    }
    const int width = options.width.value_or(static_cast<int>(std::ceil(artWidth)));
    const int height = options.height.value_or(static_cast<int>(std::ceil(artHeight)));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return DrawFailure{"the picture size " + std::to_string(width) + "x" +
                           std::to_string(height) + " is outside 1..20000"};
    }

    std::string bytes;
    cairo_surface_t* surface =
        format == Format::png
            ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)
            : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, width, height);
    cairo_t* cr = cairo_create(surface);

    if (options.background) {
        const paint::Rgba& bg = *options.background;
        cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
        cairo_paint(cr);
    }
    // Artwork y grows upwards: flip it, and fit the artwork's box (with its margin) centred.
    const double scale = std::min(width / artWidth, height / artHeight);
    cairo_translate(cr, (width - artWidth * scale) / 2, (height - artHeight * scale) / 2);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, options.margin - box.left, -(options.margin + box.top));
    for (const doc::Path* path : paint::visiblePaths(document)) drawPath(cr, document, *path);

    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == Format::png) {
        status = cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    }
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return DrawFailure{std::string("cannot be drawn: ") + cairo_status_to_string(status)};
    }
    return bytes;
}

std::optional<std::string> renderDocument(const doc::Document& document,
                                          const std::filesystem::path& file, Format format,
                                          const RenderOptions& options) {
    auto bytes = drawDocument(document, format, options);
    if (!bytes) return file.string() + ": " + bytes.error().what;
    return io::replaceFile(file, *bytes);
}

}  // namespace nql::render
