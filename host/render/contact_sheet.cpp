/*
 * Lays pictures out in a grid on one cairo surface and compresses that surface into a PNG piece by
 * piece. The constructor fixes the grid, paints the sheet white and starts a progressive encoder.
 * Each placed cell is drawn at once, but the encoder takes pixel rows strictly from top to bottom,
 * so a grid row waits until it and those above it are complete. Finishing the sheet sends whatever
 * rows remain and takes the buffer from the encoder. The first failure is remembered, stops
 * further compression and is reported at the end.
 */
#include "host/render/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace nql::render {

namespace {

constexpr int kMaxSheetSide = 8000;
constexpr int kGap = 8;
constexpr double kLabelSize = 13;
// A sheet is a preview: zlib's fast levels and the "sub" filter write it in about a quarter of
// the time of the default level with every filter tried, for a file a fifth larger.
constexpr int kCompressionLevel = 2;

// Holds references, so it must not outlive the strings handed to place.
struct SheetCell {
    const std::string& png;
    const std::string& label;
};

// The read position never passes the end of the bytes, which keeps the subtraction in readBytes
// from wrapping.
struct ReadBytes {
    const std::string* bytes;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<ReadBytes*>(closure);
    // Cairo wants exactly the length it asks for, so a truncated picture is an error, not a short
    // read.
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
    // On failure cairo returns an error surface, not null, so the status has to be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    return surface;
}

void drawCell(cairo_t* cr, const SheetCell& cell, int x, int y, int side) {
    const Surface picture = pictureOf(cell.png);
    cairo_save(cr);
    if (picture) {
        const double w = cairo_image_surface_get_width(picture.get());
        const double h = cairo_image_surface_get_height(picture.get());
        // The tighter side decides: a 400 by 100 picture in a 200 cell gets scale 0.5, becomes 200
        // by 50 and starts 75 pixels down.
        const double scale = std::min(side / w, side / h);
        // Whole pixels, so that a picture drawn at the cell's size is copied, not resampled.
        cairo_translate(cr, x + std::floor((side - w * scale) / 2),
                        y + std::floor((side - h * scale) / 2));
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        // The filter belongs to the source pattern, so it can be set only after set_source_surface
        // has made that pattern.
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
    // Drops the picture's shift and scale, so that the label is placed in sheet pixels.
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, kLabelSize);
    cairo_move_to(cr, x, y + side + kLabelSize + 2);
    cairo_show_text(cr, cell.label.c_str());
}

// Cairo's native-endian xRGB words to PNG's RGB bytes.
void rgbRow(const uint32_t* from, int width, uint8_t* to) {
    for (int x = 0; x < width; ++x, to += 3) {
        // Shifting the whole word gives the same bytes on either byte order: 0x00336699 becomes
        // 33, 66, 99 in hex.
        to[0] = static_cast<uint8_t>(from[x] >> 16);
        to[1] = static_cast<uint8_t>(from[x] >> 8);
        to[2] = static_cast<uint8_t>(from[x]);
    }
}

}  // namespace

ContactSheet::ContactSheet(size_t cells, int side)
    : cells_(cells),
      surface_(nullptr, cairo_surface_destroy),
      placed_(cells, false),
      encoder_(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free) {
    // No cells still make a grid of one, which keeps the divisions by columns_ from meeting zero.
    const int count = std::max<int>(1, static_cast<int>(cells));
    columns_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Rounds up: 10 cells give 4 columns and 3 rows. With side 200 a cell takes 208 by 227 pixels,
    // gap included, and the sheet is 840 by 689.
    rows_ = (count + columns_ - 1) / columns_;
    side_ = std::max(16, std::min(side, kMaxSheetSide / columns_ - kGap));
    cellWidth_ = side_ + kGap;
    cellHeight_ = side_ + static_cast<int>(kLabelSize) + 6 + kGap;
    const int width = columns_ * cellWidth_ + kGap, height = rows_ * cellHeight_ + kGap;
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* cr = cairo_create(surface_.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
        failure_ = cairo_status_to_string(cairo_surface_status(surface_.get()));
        // With failure_ set, no rows are sent to the encoder, which has not been started here.
        return;
    }

    spng_ihdr header{};
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_ctx* encoder = encoder_.get();
    // The options and the header must be set before encoding starts. No image is passed, as the
    // rows follow one by one; FINALIZE has the encoder end the file after the last of them.
    if (encoder == nullptr || spng_set_option(encoder, SPNG_ENCODE_TO_BUFFER, 1) != 0 ||
        spng_set_option(encoder, SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel) != 0 ||
        spng_set_option(encoder, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB) != 0 ||
        spng_set_ihdr(encoder, &header) != 0 ||
        spng_encode_image(encoder, nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0) {
        failure_ = "the PNG encoder cannot start";
    }
}

void ContactSheet::place(size_t index, const std::string& png, const std::string& label) {
    // A second picture for a cell is ignored, since its row may already be compressed.
    if (index >= cells_ || placed_[index]) return;
    cairo_t* cr = cairo_create(surface_.get());
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Cells run left to right, then down: with 4 columns, index 6 is column 2 of row 1.
    const int column = static_cast<int>(index) % columns_, row = static_cast<int>(index) / columns_;
    const int x = kGap + column * cellWidth_, y = kGap + row * cellHeight_;
    cairo_rectangle(cr, x, y, cellWidth_ - kGap, cellHeight_ - kGap);
    cairo_clip(cr);
    drawCell(cr, {png, label}, x, y, side_);
    cairo_destroy(cr);
    // Must be set before the call below, which looks at it to tell whether the row is complete.
    placed_[index] = true;
    compressFinishedRows();
}

// The grid rows, from the first not yet compressed, whose cells are all drawn.
void ContactSheet::compressFinishedRows() {
    // A loop, because rows can fill out of order: if row 1 was complete before row 0, the cell
    // that completes row 0 releases both.
    while (gridRowsCompressed_ < rows_) {
        const size_t first = static_cast<size_t>(gridRowsCompressed_ * columns_);
        // The last row may be short: with 10 cells in 4 columns it holds cells 8 and 9 only.
        const size_t end = std::min(cells_, first + static_cast<size_t>(columns_));
        if (!std::all_of(placed_.begin() + static_cast<std::ptrdiff_t>(first),
                         placed_.begin() + static_cast<std::ptrdiff_t>(end),
                         [](bool placed) { return placed; })) {
            return;
        }
        // Counted first, so the end is that of the row just completed: with cells 227 high, the
        // first row ends at 8 + 227 = 235.
        ++gridRowsCompressed_;
        // A grid row's pixels end where the next row's cells start; the last takes the margin.
        compressPixelRows(gridRowsCompressed_ == rows_ ? rows_ * cellHeight_ + kGap
                                                       : kGap + gridRowsCompressed_ * cellHeight_);
    }
}

void ContactSheet::compressPixelRows(int end) {
    if (failure_) return;
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface_.get());
    const int width = cairo_image_surface_get_width(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (; pixelRowsCompressed_ < end; ++pixelRowsCompressed_) {
        const int y = pixelRowsCompressed_;
        // Rows are stepped by the stride, which cairo may make longer than the pixels need.
        rgbRow(reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride), width,
               row.data());
        const int status = spng_encode_row(encoder_.get(), row.data(), row.size());
        const bool last = y == rows_ * cellHeight_ + kGap - 1;
        // The encoder answers the final row with SPNG_EOI, which is success there and a failure on
        // an earlier row.
        if (status != 0 && !(status == SPNG_EOI && last)) {
            failure_ = spng_strerror(status);
            return;
        }
    }
}

doc::Result<std::string, DrawFailure> ContactSheet::png() {
    // Marks the grid as done, so a later place cannot send more rows to the finished encoder.
    gridRowsCompressed_ = rows_;
    compressPixelRows(rows_ * cellHeight_ + kGap);
    size_t length = 0;
    int error = 0;
    // The encoder hands its buffer over to the caller, who has to free it; after a failure it is
    // not asked for.
    std::unique_ptr<void, decltype(&std::free)> bytes(
        failure_ ? nullptr : spng_get_png_buffer(encoder_.get(), &length, &error), std::free);
    if (!failure_ && (!bytes || error != 0)) {
        failure_ = error != 0 ? spng_strerror(error) : "the PNG encoder made no file";
    }
    if (failure_) return DrawFailure{"cannot be drawn: " + *failure_};
    // The copy can be large, so running out of memory is reported like other failures.
    try {
        return std::string(static_cast<const char*>(bytes.get()), length);
    } catch (const std::bad_alloc&) {
        return DrawFailure{"cannot be drawn: out of memory"};
    }
}

}  // namespace nql::render
