/*
 * Draws a document's picture small by taking the full picture's render options and changing just
 * the size and the PNG compression. Without NQL_HAS_RENDERING the function does nothing but throw.
 */
#include "app/batch_thumbnail.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/plugin_lookup.h"
#include "host/paint/paint_layers.h"

namespace nql::app {

std::string thumbnailPng(const doc::Document& document, const PictureOptions& picture, int side) {
#ifdef NQL_HAS_RENDERING
    const render::RenderOptions full = renderOptionsOf(picture);
    render::RenderOptions small = full;
    if (full.width && full.height) {
        // The smaller ratio makes both sides fit: 1000x500 with a side of 200 gives 0.2, so
        // 200x100.
        const double scale = std::min(static_cast<double>(side) / *full.width,
                                      static_cast<double>(side) / *full.height);
        // A 5000x10 picture with a side of 200 would round to a height of 0, hence the floor of 1.
        small.width = std::max(1, static_cast<int>(std::lround(*full.width * scale)));
        small.height = std::max(1, static_cast<int>(std::lround(*full.height * scale)));
    } else {
        // The picture has the artwork's proportions (with its margin): its longer side is the
        // square's, the renderer gives the other in proportion.
        const paint::Box box = paint::artworkBox(document);
        const bool wide = box.width() >= box.height();
        small.width = wide ? std::optional(side) : std::nullopt;
        small.height = wide ? std::nullopt : std::optional(side);
    }
    // Filters only help compression, so with none they would just cost time.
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
