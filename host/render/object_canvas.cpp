#include "host/render/object_canvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "host/render/cairo_paint.h"
#include "host/render/layer_shader.h"
#include "host/render/separable_blend.h"

namespace nql::render {

namespace {

using paint::PaintLayer;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The device pixels cr's clip reaches, within its target.
PixelBox clipPixels(cairo_t* cr) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (auto [x, y] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}}) {
        cairo_user_to_device(cr, &x, &y);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    cairo_surface_t* target = cairo_get_target(cr);
    const double width = cairo_image_surface_get_width(target);
    const double height = cairo_image_surface_get_height(target);
    left = std::clamp(std::floor(left), 0.0, width),
    right = std::clamp(std::ceil(right), 0.0, width);
    top = std::clamp(std::floor(top), 0.0, height),
    bottom = std::clamp(std::ceil(bottom), 0.0, height);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

Surface imageOf(cairo_format_t format, const PixelBox& box) {
    return Surface(cairo_image_surface_create(format, box.width, box.height),
                   cairo_surface_destroy);
}

uint32_t* rowOf(cairo_surface_t* image, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) +
                                       static_cast<ptrdiff_t>(y) *
                                           cairo_image_surface_get_stride(image));
}

// A premultiplied pixel times a weight of 0..255.
uint32_t scaled(uint32_t pixel, uint32_t weight) {
    const uint32_t rb = (pixel & 0x00ff00ff) * weight + 0x00800080;
    const uint32_t ag = (pixel >> 8 & 0x00ff00ff) * weight + 0x00800080;
    return ((rb + (rb >> 8 & 0x00ff00ff)) >> 8 & 0x00ff00ff) |
           ((ag + (ag >> 8 & 0x00ff00ff)) & 0xff00ff00);
}

class Canvas {
  public:
    Canvas(cairo_t* cr, const doc::Path& path, const PixelBox& box)
        : cr_(cr), path_(path), box_(box), image_(imageOf(CAIRO_FORMAT_ARGB32, box)) {
        cairo_get_matrix(cr, &toCanvas_);
        toCanvas_.x0 -= box.x;
        toCanvas_.y0 -= box.y;
    }

    // Whether an image could not be made (cairo gives an image without pixels then).
    bool failed() const { return failed_; }

    void paint(const PaintLayer& layer) {
        if (failed_) return;
        const float opacity = std::clamp(layer.opacity, 0.0f, 1.0f);
        const auto weight = static_cast<uint32_t>(std::lround(opacity * 255));
        if (weight == 0) return;
        const Affine toDevice{toCanvas_.xx, toCanvas_.yx, toCanvas_.xy,
                              toCanvas_.yy, toCanvas_.x0, toCanvas_.y0};
        const std::optional<LayerShader> shader = LayerShader::of(layer, toDevice);
        Surface drawn(nullptr, cairo_surface_destroy);
        if (!shader) {
            drawn = drawnByCairo(layer);
            if (!drawn || !usable(drawn.get())) return;
        }
        const bool separable = isSeparable(layer.blendMode);
        Surface mixed = separable ? Surface(nullptr, cairo_surface_destroy)
                                  : imageOf(CAIRO_FORMAT_ARGB32, box_);
        cairo_surface_t* coverage = coverageOf(layer);
        if (!usable(image_.get()) || !usable(coverage) || (mixed && !usable(mixed.get()))) return;
        const unsigned char* coverageData = cairo_image_surface_get_data(coverage);
        const int coverageStride = cairo_image_surface_get_stride(coverage);
        std::vector<uint32_t> row(static_cast<size_t>(box_.width)), repeated;
        if (shader && shader->rowsRepeat()) {
            repeated.resize(row.size());
            shader->shadeRow(0, 0, box_.width, repeated.data());
        }
        cairo_surface_flush(image_.get());
        if (mixed) cairo_surface_flush(mixed.get());
        for (int y = 0; y < box_.height; ++y) {
            if (shader) {
                if (repeated.empty()) {
                    shader->shadeRow(0, y, box_.width, row.data());
                } else {
                    std::copy(repeated.begin(), repeated.end(), row.begin());
                }
                const unsigned char* cover =
                    coverageData + static_cast<ptrdiff_t>(y) * coverageStride;
                for (int x = 0; x < box_.width; ++x) {
                    const uint32_t covered = (cover[x] * weight * 257 + 32768) >> 16;
                    if (covered != 255) row[x] = scaled(row[x], covered);
                }
            } else {
                const uint32_t* from = rowOf(drawn.get(), y);
                for (int x = 0; x < box_.width; ++x)
                    row[x] = weight == 255 ? from[x] : scaled(from[x], weight);
            }
            if (separable) {
                blendRow(layer.blendMode, row.data(), rowOf(image_.get(), y), box_.width);
            } else {
                std::copy(row.begin(), row.end(), rowOf(mixed.get(), y));
            }
        }
        cairo_surface_mark_dirty(image_.get());
        if (mixed) {
            cairo_surface_mark_dirty(mixed.get());
            Context onto(cairo_create(image_.get()), cairo_destroy);
            cairo_set_source_surface(onto.get(), mixed.get(), 0, 0);
            cairo_set_operator(onto.get(), operatorOf(layer.blendMode));
            cairo_paint(onto.get());
        }
    }

    // The canvas as cr's source, placed on the device pixels it was drawn for.
    void setAsSource() {
        cairo_surface_mark_dirty(image_.get());
        Pattern pattern(cairo_pattern_create_for_surface(image_.get()), cairo_pattern_destroy);
        cairo_matrix_t userToCanvas;
        cairo_get_matrix(cr_, &userToCanvas);
        userToCanvas.x0 -= box_.x;
        userToCanvas.y0 -= box_.y;
        cairo_pattern_set_matrix(pattern.get(), &userToCanvas);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
        cairo_set_source(cr_, pattern.get());
    }

  private:
    bool usable(cairo_surface_t* image) {
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
            cairo_image_surface_get_data(image) == nullptr) {
            failed_ = true;
        }
        return !failed_;
    }

    Context contextOn(cairo_surface_t* image) const {
        Context cr(cairo_create(image), cairo_destroy);
        cairo_set_matrix(cr.get(), &toCanvas_);
        tracePath(cr.get(), path_);
        return cr;
    }

    // How much of each pixel the layer's outline covers (0..255): one mask for the fills, one
    // per stroke width.
    cairo_surface_t* coverageOf(const PaintLayer& layer) {
        const float key = layer.stroke ? layer.strokeWidth : -1;
        auto found = coverage_.find(key);
        if (found != coverage_.end()) return found->second.get();
        Surface mask = imageOf(CAIRO_FORMAT_A8, box_);
        {
            Context cr = contextOn(mask.get());
            cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
            paintOutline(cr.get(), layer);
        }
        cairo_surface_flush(mask.get());
        return coverage_.emplace(key, std::move(mask)).first->second.get();
    }

    // The layer drawn by cairo alone, for paints the shader leaves to it; null when it paints
    // nothing.
    Surface drawnByCairo(const PaintLayer& layer) const {
        Pattern source = sourceOf(layer);
        if (!source) return Surface(nullptr, cairo_surface_destroy);
        Surface drawn = imageOf(CAIRO_FORMAT_ARGB32, box_);
        {
            Context cr = contextOn(drawn.get());
            cairo_set_source(cr.get(), source.get());
            paintOutline(cr.get(), layer);
        }
        cairo_surface_flush(drawn.get());
        return drawn;
    }

    cairo_t* cr_;
    const doc::Path& path_;
    PixelBox box_;
    Surface image_;
    cairo_matrix_t toCanvas_;
    std::map<float, Surface> coverage_;
    bool failed_ = false;
};

}  // namespace

ObjectCanvas::Result ObjectCanvas::draw(cairo_t* cr, const doc::Path& path,
                                        const std::vector<PaintLayer>& layers) {
    const PixelBox box = clipPixels(cr);
    if (box.width <= 0 || box.height <= 0) return Result::outsideClip;
    Canvas canvas(cr, path, box);
    for (const PaintLayer& layer : layers) canvas.paint(layer);
    if (canvas.failed()) return Result::outOfMemory;
    canvas.setAsSource();
    return Result::drawn;
}

}  // namespace nql::render
