// PNG files of cairo's image surfaces, written with libspng. Every row takes the "sub" filter
// (libspng's default tries all five on each row): for the pictures nql draws, banded gradients at
// any angle, that is about half the time of cairo's own writer for files some 10% smaller.
#pragma once

#include <cairo.h>
#include <spng.h>

#include <optional>
#include <string>

namespace nql::render {

struct PngSettings {
    int compressionLevel = 6;              // zlib's 0..9
    int filters = SPNG_FILTER_CHOICE_SUB;  // libspng's filter choice bits
};

// The file's bytes, straight (not premultiplied) RGBA of 8 bits; nothing when it cannot be
// encoded (or memory runs out).
std::optional<std::string> encodePng(cairo_surface_t* image, const PngSettings& settings = {});

}  // namespace nql::render
