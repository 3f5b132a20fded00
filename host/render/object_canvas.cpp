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

// Pixels [from, to) of a row.
struct Span {
    int from = 0, to = 0;
};

// A coverage mask (0..255 a pixel) and, in each row, the longest run of pixels covered whole.
struct Coverage {
    Surface mask;
    std::vector<Span> whole;
};

// One layer's pixels row by row, at its opacity and as much as its outline covers each: from its
// shader, or from the image cairo drew it into.
class LayerRows {
  public:
    LayerRows(std::optional<LayerShader> shader, Surface drawn, const Coverage& coverage,
              uint32_t weight, int width)
        : shader_(std::move(shader)),
          drawn_(std::move(drawn)),
          coverage_(coverage),
          weight_(weight),
          width_(width) {
        if (shader_ && shader_->rowsRepeat()) {
            repeated_.resize(static_cast<size_t>(width));
            shader_->shadeRow(0, 0, width, repeated_.data());
            repeatedAtWeight_ = repeated_;
            if (weight != 255) {
                for (uint32_t& pixel : repeatedAtWeight_) pixel = scaled(pixel, weight);
            }
        }
    }

    // The pixels of row y that are opaque: in normal mode, painting them is a copy.
    Span opaqueSpan(int y) const {
        return shader_ && shader_->opaque() && weight_ == 255 ? coverage_.whole[y] : Span{};
    }

    // Row y's pixels: in `buffer` (width pixels) or in the layer's own row.
    const uint32_t* row(int y, uint32_t* buffer) const {
        if (drawn_) {  // cairo drew it through the outline already
            const uint32_t* from = rowOf(drawn_.get(), y);
            if (weight_ == 255) return from;
            for (int x = 0; x < width_; ++x) buffer[x] = scaled(from[x], weight_);
            return buffer;
        }
        // Where the outline covers a pixel whole, it is scaled by the opacity alone; elsewhere
        // by both at once.
        const Span whole = coverage_.whole[y];
        if (!repeated_.empty()) {
            if (whole.from == 0 && whole.to == width_) return repeatedAtWeight_.data();
            std::copy(repeated_.begin(), repeated_.end(), buffer);
            std::copy(repeatedAtWeight_.begin() + whole.from, repeatedAtWeight_.begin() + whole.to,
                      buffer + whole.from);
        } else {
            shader_->shadeRow(0, y, width_, buffer);
            if (weight_ != 255) {
                for (int x = whole.from; x < whole.to; ++x) buffer[x] = scaled(buffer[x], weight_);
            }
        }
        const unsigned char* cover =
            cairo_image_surface_get_data(coverage_.mask.get()) +
            static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(coverage_.mask.get());
        auto byCoverage = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const uint32_t covered = (cover[x] * weight_ * 257 + 32768) >> 16;
                if (covered != 255) buffer[x] = scaled(buffer[x], covered);
            }
        };
        byCoverage(0, whole.from);
        byCoverage(whole.to, width_);
        return buffer;
    }

  private:
    std::optional<LayerShader> shader_;
    Surface drawn_;
    const Coverage& coverage_;
    uint32_t weight_;
    int width_;
    // Every row's pixels where the shader's rows repeat, as shaded and at the layer's opacity.
    std::vector<uint32_t> repeated_, repeatedAtWeight_;
};

// The longest run of 255 in a row of coverage.
Span longestWholeRun(const unsigned char* cover, int width) {
    Span longest;
    for (int x = 0; x < width;) {
        if (cover[x] != 255) {
            ++x;
            continue;
        }
        const int from = x;
        while (x < width && cover[x] == 255) ++x;
        if (x - from > longest.to - longest.from) longest = {from, x};
    }
    return longest;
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

    // Consecutive layers that our own loop blends go through the canvas together a row at a
    // time, so each row of the canvas stays in the processor's cache for all of them.
    void paint(const std::vector<PaintLayer>& layers) {
        std::vector<std::pair<doc::BlendMode, LayerRows>> run;
        for (const PaintLayer& layer : layers) {
            if (failed_) return;
            const float opacity = std::clamp(layer.opacity, 0.0f, 1.0f);
            const auto weight = static_cast<uint32_t>(std::lround(opacity * 255));
            if (weight == 0) continue;
            const Affine toDevice{toCanvas_.xx, toCanvas_.yx, toCanvas_.xy,
                                  toCanvas_.yy, toCanvas_.x0, toCanvas_.y0};
            std::optional<LayerShader> shader = LayerShader::of(layer, toDevice);
            Surface drawn(nullptr, cairo_surface_destroy);
            if (!shader) {
                drawn = drawnByCairo(layer);
                if (!drawn || !usable(drawn.get())) continue;
            }
            const bool drawnByCairo = drawn != nullptr;
            const Coverage* coverage = coverageOf(layer);
            if (!coverage) return;
            LayerRows rows(std::move(shader), std::move(drawn), *coverage, weight, box_.width);
            if (isSeparable(layer.blendMode)) {
                run.emplace_back(layer.blendMode, std::move(rows));
                if (drawnByCairo) blend(run);  // its image goes before the next one is drawn
            } else {
                blend(run);
                composite(layer.blendMode, rows);
            }
        }
        blend(run);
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

    // The run's layers blended onto the canvas, a row at a time; the run is emptied.
    void blend(std::vector<std::pair<doc::BlendMode, LayerRows>>& run) {
        if (run.empty() || !usable(image_.get())) return;
        std::vector<uint32_t> buffer(static_cast<size_t>(box_.width));
        cairo_surface_flush(image_.get());
        for (int y = 0; y < box_.height; ++y) {
            uint32_t* onto = rowOf(image_.get(), y);
            for (const auto& [mode, rows] : run) {
                const uint32_t* row = rows.row(y, buffer.data());
                const Span opaque =
                    mode == doc::BlendMode::normal ? rows.opaqueSpan(y) : Span{0, 0};
                std::copy(row + opaque.from, row + opaque.to, onto + opaque.from);
                blendRow(mode, row, onto, opaque.from);
                blendRow(mode, row + opaque.to, onto + opaque.to, box_.width - opaque.to);
            }
        }
        cairo_surface_mark_dirty(image_.get());
        run.clear();
    }

    // A layer of a mode that mixes channels, composited by cairo's operator.
    void composite(doc::BlendMode mode, const LayerRows& rows) {
        Surface mixed = imageOf(CAIRO_FORMAT_ARGB32, box_);
        if (!usable(image_.get()) || !usable(mixed.get())) return;
        cairo_surface_flush(mixed.get());
        for (int y = 0; y < box_.height; ++y) {
            uint32_t* into = rowOf(mixed.get(), y);
            const uint32_t* row = rows.row(y, into);
            if (row != into) std::copy(row, row + box_.width, into);
        }
        cairo_surface_mark_dirty(mixed.get());
        Context onto(cairo_create(image_.get()), cairo_destroy);
        cairo_set_source_surface(onto.get(), mixed.get(), 0, 0);
        cairo_set_operator(onto.get(), operatorOf(mode));
        cairo_paint(onto.get());
    }

    Context contextOn(cairo_surface_t* image) const {
        Context cr(cairo_create(image), cairo_destroy);
        cairo_set_matrix(cr.get(), &toCanvas_);
        tracePath(cr.get(), path_);
        return cr;
    }

    // How much of each pixel the layer's outline covers: one mask for the fills, one per stroke
    // width. Null when its image could not be made.
    const Coverage* coverageOf(const PaintLayer& layer) {
        const float key = layer.stroke ? layer.strokeWidth : -1;
        auto found = coverage_.find(key);
        if (found != coverage_.end()) return &found->second;
        Surface mask = imageOf(CAIRO_FORMAT_A8, box_);
        if (!usable(mask.get())) return nullptr;
        {
            Context cr = contextOn(mask.get());
            cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
            paintOutline(cr.get(), layer);
        }
        cairo_surface_flush(mask.get());
        std::vector<Span> whole(static_cast<size_t>(box_.height));
        const unsigned char* data = cairo_image_surface_get_data(mask.get());
        const int stride = cairo_image_surface_get_stride(mask.get());
        for (int y = 0; y < box_.height; ++y)
            whole[y] = longestWholeRun(data + static_cast<ptrdiff_t>(y) * stride, box_.width);
        return &coverage_.emplace(key, Coverage{std::move(mask), std::move(whole)}).first->second;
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
    std::map<float, Coverage> coverage_;
    bool failed_ = false;
};

}  // namespace

ObjectCanvas::Result ObjectCanvas::draw(cairo_t* cr, const doc::Path& path,
                                        const std::vector<PaintLayer>& layers) {
    const PixelBox box = clipPixels(cr);
    if (box.width <= 0 || box.height <= 0) return Result::outsideClip;
    Canvas canvas(cr, path, box);
    canvas.paint(layers);
    if (canvas.failed()) return Result::outOfMemory;
    canvas.setAsSource();
    return Result::drawn;
}

}  // namespace nql::render
