/*
 * Turns a cairo ARGB surface into an in-memory PNG, holding only one row of straight RGBA at a
 * time. The encoder is configured and given its header first, then takes the rows from top to
 * bottom, and its finished buffer is copied into the returned string. A surface or libspng step
 * that fails its check gives nothing, not a partial file.
 */
#include "host/render/png_encoder.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace nql::render {

namespace {

// Cairo's premultiplied native-endian ARGB words to PNG's straight RGBA bytes.
void unpremultiplyRow(const uint32_t* from, int width, uint8_t* to) {
    for (int x = 0; x < width; ++x, to += 4) {
        const uint32_t pixel = from[x];
        const uint32_t a = pixel >> 24;
        uint32_t r = pixel >> 16 & 0xff, g = pixel >> 8 & 0xff, b = pixel & 0xff;
        // Alpha 0 would divide by zero, and 255 needs no change. Adding a / 2 rounds to nearest: a
        // channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128. A channel no greater than its
        // alpha stays within 255.
        if (a != 255 && a != 0) {
            r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
        }
        to[0] = static_cast<uint8_t>(r), to[1] = static_cast<uint8_t>(g);
        to[2] = static_cast<uint8_t>(b), to[3] = static_cast<uint8_t>(a);
    }
}

}  // namespace

std::optional<std::string> encodePng(cairo_surface_t* image, const PngSettings& settings) {
    cairo_surface_flush(image);
    // The row conversion reads 32-bit words with alpha in the top byte, so other formats are
    // refused.
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return std::nullopt;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (data == nullptr || width <= 0 || height <= 0) return std::nullopt;

    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                            spng_ctx_free);
    if (!ctx) return std::nullopt;
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, settings.compressionLevel);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, settings.filters);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (spng_set_ihdr(ctx.get(), &header) != 0) return std::nullopt;
    // With no pixels passed, this only starts a progressive encode; the rows follow below, and
    // finalizing ends the file after the last one.
    if (spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                          SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        unpremultiplyRow(
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride), width,
            row.data());
        const int status = spng_encode_row(ctx.get(), row.data(), row.size());
        // libspng reports the last row as SPNG_EOI, which is success there but a failure on an
        // earlier row.
        if (status != 0 && !(status == SPNG_EOI && y == height - 1)) return std::nullopt;
    }
    size_t length = 0;
    int error = 0;
    // The caller owns this buffer, which libspng allocated with malloc, hence std::free.
    std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(ctx.get(), &length, &error),
                                                    std::free);
    if (!png || error != 0) return std::nullopt;
    try {
        return std::string(static_cast<const char*>(png.get()), length);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace nql::render
