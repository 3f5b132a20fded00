/*
 * Draws a document's visible paths one after another onto a cairo surface and returns the finished
 * bytes. The picture size is settled and checked first, then the background is painted and the
 * artwork's coordinates are fitted to the canvas. Each path is clipped to its reach, composited as
 * one object and painted with its own blend mode and opacity; PNG leaves the compositing to
 * ObjectCanvas, PDF uses nested cairo groups. PDF bytes arrive through a stream callback, PNG
 * bytes from an encoder run over the surface afterwards.
 */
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
#include "host/render/cairo_paint.h"
#include "host/render/object_canvas.h"
#include "host/render/png_encoder.h"

namespace nql::render {

namespace {

using paint::Box;
using paint::PaintLayer;

// Clips to what the path can cover: a group is as large as the clip, and painting outside the
// path changes nothing under any of the blend modes, so a picture of many small paths costs
// their areas, not the whole canvas for each.
void clipToReach(cairo_t* cr, const doc::Path& path, const std::vector<PaintLayer>& layers) {
    // The widest stroke decides the reach; with fills alone it stays 0 and the fill's extents are
    // enough.
    double width = 0;
    for (const PaintLayer& layer : layers) {
        if (layer.stroke) width = std::max(width, static_cast<double>(layer.strokeWidth));
    }
    tracePath(cr, path);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_set_line_width(cr, width);
    // Stroke extents depend on the miter limit, so it must match the one in paintOutline, or the
    // clip could cut off sharp corners.
    cairo_set_miter_limit(cr, 4);
    if (width > 0) {
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
        cairo_fill_extents(cr, &fx1, &fy1, &fx2, &fy2);
        x1 = std::min(x1, fx1), y1 = std::min(y1, fy1), x2 = std::max(x2, fx2),
        y2 = std::max(y2, fy2);
    } else {
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    }
    // The extents calls keep the path; left in place, it would become part of the clip along with
    // the rectangle.
    cairo_new_path(cr);
    cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
    cairo_clip(cr);
}

// The vector drawing (PDF): each art object is composited as one group, so its fields blend with
// each other first, and each field as a group of its own, by cairo's operators.
void drawPathAsGroups(cairo_t* cr, const doc::Path& path, const std::vector<PaintLayer>& layers) {
    cairo_push_group(cr);
    for (const PaintLayer& layer : layers) {
        Pattern source = sourceOf(layer);
        if (!source) continue;
        cairo_push_group(cr);
        tracePath(cr, path);
        cairo_set_source(cr, source.get());
        paintOutline(cr, layer);
        cairo_pop_group_to_source(cr);
        // The popped layer is now the source, and it blends with what the outer group holds so
        // far, not with the page.
        cairo_set_operator(cr, operatorOf(layer.blendMode));
        cairo_paint_with_alpha(cr, std::clamp(layer.opacity, 0.0f, 1.0f));
        // The next push_group inherits this state, so without the reset the following layer's
        // outline would be painted with this layer's operator.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // The finished object is left as the source, for drawPath to paint onto the page.
    cairo_pop_group_to_source(cr);
}

// False when memory for the object's images ran out.
bool drawPath(cairo_t* cr, const doc::Document& document, const doc::Path& path, bool raster) {
    const std::vector<PaintLayer> layers = paint::layersOf(document, path);
    // The matching restore undoes the clip and the operator; otherwise each path would narrow the
    // clip for those after it.
    cairo_save(cr);
    clipToReach(cr, path, layers);
    if (!raster) {
        drawPathAsGroups(cr, path, layers);
    } else if (const auto drawn = ObjectCanvas::draw(cr, path, layers);
               drawn != ObjectCanvas::Result::drawn) {
        cairo_restore(cr);
        // An object outside the clip leaves nothing to paint, which counts as success, so the
        // remaining paths are still drawn.
        return drawn == ObjectCanvas::Result::outsideClip;
    }
    cairo_set_operator(cr, operatorOf(path.blendMode));
    cairo_paint_with_alpha(cr, std::clamp(path.opacity, 0.0f, 1.0f));
    cairo_restore(cr);
    return true;
}

}  // namespace

doc::Result<std::string, DrawFailure> drawDocument(const doc::Document& document, Format format,
                                                   const RenderOptions& options) {
    const Box box = paint::artworkBox(document);
    constexpr double kMaxSide = 20000;
    // A side counts as at least one unit, so an empty or flat artwork still gives a picture and a
    // ratio that can be divided by.
    const double artWidth = std::max(1.0, static_cast<double>(box.width())) + 2 * options.margin;
    const double artHeight = std::max(1.0, static_cast<double>(box.height())) + 2 * options.margin;
    // Checked as reals first: the artwork's own size can be far beyond any integer.
    if (!options.width && !(std::ceil(artWidth) <= kMaxSide && std::ceil(artHeight) <= kMaxSide)) {
        return DrawFailure{"the artwork spans " + std::to_string(artWidth) + " by " +
                           std::to_string(artHeight) +
                           " units, more than 20000 pixels; give --size WxH"};
    }
    // One side alone gives the other in the artwork's proportions.
    auto side = [](double given, double ratio) {
        // The upper limit is one past the largest side, so an oversized result fits an int and is
        // still refused below: artwork of 100 by 20000 at width 200 asks for height 40000, becomes
        // 20001 and fails. The lower limit keeps a very thin artwork from rounding to 0.
        return static_cast<int>(std::clamp(std::round(given * ratio), 1.0, kMaxSide + 1));
    };
    int width = options.width.value_or(static_cast<int>(std::ceil(artWidth)));
    int height = options.height.value_or(static_cast<int>(std::ceil(artHeight)));
    if (options.width && !options.height) height = side(*options.width, artHeight / artWidth);
    if (options.height && !options.width) width = side(*options.height, artWidth / artHeight);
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

    // Painted before the transform is set, so it covers the whole canvas, including the bands
    // beside a fitted artwork.
    if (options.background) {
        const paint::Rgba& bg = *options.background;
        cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
        cairo_paint(cr);
    }
    // Artwork y grows upwards: flip it, and fit the artwork's box (with its margin) centred.
    const double fit = std::min(width / artWidth, height / artHeight);
    const double scaleX = options.stretch ? width / artWidth : fit;
    const double scaleY = options.stretch ? height / artHeight : fit;
    // Cairo applies the last transform to a point first: shift, then flip and scale, then centre.
    // Artwork of 100 by 50 without margin on a 200 by 200 canvas has fit 2 and is moved by (0,
    // 50), so its top left corner lands at (0, 50) and its bottom left at (0, 150).
    cairo_translate(cr, (width - artWidth * scaleX) / 2, (height - artHeight * scaleY) / 2);
    cairo_scale(cr, scaleX, -scaleY);
    cairo_translate(cr, options.margin - box.left, -(options.margin + box.top));
    bool drawn = true;
    const std::vector<const doc::Path*> paths = paint::visiblePaths(document);
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!drawPath(cr, document, *paths[i], format == Format::png)) {
            drawn = false;
            break;
        }
        if (options.progress) options.progress(i + 1, paths.size());
    }

    // A cairo context keeps its first error, so one look after the loop covers the drawing calls
    // before it.
    cairo_status_t status = drawn ? cairo_status(cr) : CAIRO_STATUS_NO_MEMORY;
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == Format::png) {
        if (std::optional<std::string> png = encodePng(surface, options.png)) {
            bytes = std::move(*png);
        } else {
            status = CAIRO_STATUS_WRITE_ERROR;
        }
    }
    // Finishing writes the rest of a PDF into bytes, so it must come before the surface's status
    // is read and before bytes is returned.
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
    // A failed drawing returns here, before the file is touched.
    if (!bytes) return file.string() + ": " + bytes.error().what;
    return io::replaceFile(file, *bytes);
}

}  // namespace nql::render
