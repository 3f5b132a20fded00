// A contact sheet: pictures in a grid, each fitted into a square cell with its label under it,
// on white, as a PNG. Cells are drawn as their pictures arrive, and each row of the grid is
// compressed into the file as soon as all its cells are drawn, so a batch makes its sheet while
// its other variations are still running and only the last row is left for the end.
#pragma once

#include <cairo.h>
#include <spng.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/render/cairo_renderer.h"

namespace nql::render {

class ContactSheet {
  public:
    // Cells of `side` pixels (smaller when many cells would make the sheet wider than 8000), as
    // many columns as make the grid nearest to square.
    explicit ContactSheet(size_t cells, int side = 200);

    // The side of a cell's square, in pixels: a picture of that size is drawn as it is.
    int side() const { return side_; }

    // Draws cell `index` (from 0): the picture in `png` fitted in, or "failed" when the bytes
    // are empty or no PNG; `label` on one line under it. Nothing a cell draws leaves it, so the
    // sheet does not depend on the order the cells come in.
    void place(size_t index, const std::string& png, const std::string& label);

    // The file, cells never placed left white. Once only: the sheet is finished by it.
    doc::Result<std::string, DrawFailure> png();

  private:
    void compressFinishedRows();
    void compressPixelRows(int end);

    size_t cells_;
    int columns_, rows_, side_, cellWidth_, cellHeight_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::vector<bool> placed_;
    int gridRowsCompressed_ = 0, pixelRowsCompressed_ = 0;
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> encoder_;
    std::optional<std::string> failure_;  // why the file cannot be made, once it is known
};

}  // namespace nql::render
