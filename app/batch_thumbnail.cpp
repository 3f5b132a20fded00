#include "app/batch_thumbnail.h"

#include <algorithm>
#include <cmath>

#include "app/plugin_lookup.h"

namespace nql::app {

std::string thumbnailPng(const doc::Document& document, const PictureOptions& picture, int side) {
#ifdef NQL_HAS_RENDERING
    const render::RenderOptions full = renderOptionsOf(picture);
    render::RenderOptions small = full;
    // Without both sides given, the picture has the artwork's proportions: fitting the artwork
    // in the square draws it smaller.
    small.width = small.height = side;
    small.stretch = false;
    if (full.width && full.height) {
        const double scale = std::min(static_cast<double>(side) / *full.width,
                                      static_cast<double>(side) / *full.height);
        small.width = std::max(1, static_cast<int>(std::lround(*full.width * scale)));
        small.height = std::max(1, static_cast<int>(std::lround(*full.height * scale)));
        small.stretch = full.stretch;
    }
    small.png = {.compressionLevel = 0, .filters = SPNG_FILTER_CHOICE_NONE};
    auto bytes = render::drawDocument(document, render::Format::png, small);
    if (!bytes) throw UsageError("--thumbnail: " + bytes.error().what);
    return std::move(*bytes);
#else
    (void)document, (void)picture, (void)side;
    throw UsageError("--thumbnail: this build draws no PNG");
#endif
}

}  // namespace nql::app
