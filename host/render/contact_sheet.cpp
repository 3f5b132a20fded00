#include "host/render/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "host/render/cairo_bytes.h"

namespace nql::render {

namespace {

constexpr int kMaxSheetSide = 8000;
constexpr int kGap = 8;
constexpr double kLabelSize = 13;

struct SheetCell {
    const std::string& png;
    const std::string& label;
};

struct ReadBytes {
    const std::string* bytes;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<ReadBytes*>(closure);
    if (source->bytes->size() - source->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(source->bytes->data() + source->at, length, data);
    source->at += length;
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Null when the bytes are no PNG cairo can read.
Surface pictureOf(const std::string& png) {
    if (png.empty()) return Surface(nullptr, cairo_surface_destroy);
    ReadBytes source{&png};
    Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &source),
                    cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    return surface;
}

void drawCell(cairo_t* cr, const SheetCell& cell, double x, double y, int side) {
    const Surface picture = pictureOf(cell.png);
    cairo_save(cr);
    if (picture) {
        const double w = cairo_image_surface_get_width(picture.get());
        const double h = cairo_image_surface_get_height(picture.get());
        const double scale = std::min(side / w, side / h);
        cairo_translate(cr, x + (side - w * scale) / 2, y + (side - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    } else {
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_rectangle(cr, x, y, side, side);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.7, 0.1, 0.1);
        cairo_set_font_size(cr, kLabelSize);
        cairo_move_to(cr, x + 6, y + side / 2.0);
        cairo_show_text(cr, "failed");
    }
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, kLabelSize);
    cairo_move_to(cr, x, y + side + kLabelSize + 2);
    cairo_show_text(cr, cell.label.c_str());
}

}  // namespace

ContactSheet::ContactSheet(size_t cells, int side)
    : cells_(cells), surface_(nullptr, cairo_surface_destroy) {
    const int count = std::max<int>(1, static_cast<int>(cells));
    columns_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns_ - 1) / columns_;
    side_ = std::max(16, std::min(side, kMaxSheetSide / columns_ - kGap));
    cellWidth_ = side_ + kGap;
    cellHeight_ = side_ + static_cast<int>(kLabelSize) + 6 + kGap;
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns_ * cellWidth_ + kGap,
                                              rows * cellHeight_ + kGap));
    cairo_t* cr = cairo_create(surface_.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void ContactSheet::place(size_t index, const std::string& png, const std::string& label) {
    if (index >= cells_) return;
    cairo_t* cr = cairo_create(surface_.get());
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const int column = static_cast<int>(index) % columns_, row = static_cast<int>(index) / columns_;
    drawCell(cr, {png, label}, kGap + column * cellWidth_, kGap + row * cellHeight_, side_);
    cairo_destroy(cr);
}

doc::Result<std::string, DrawFailure> ContactSheet::png() const {
    std::string bytes;
    cairo_status_t status = cairo_surface_status(surface_.get());
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png_stream(surface_.get(), appendBytes, &bytes);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        return DrawFailure{std::string("cannot be drawn: ") + cairo_status_to_string(status)};
    }
    return bytes;
}

}  // namespace nql::render
