// A contact sheet: pictures in a grid, each fitted into a square cell with its label under it,
// on white, as a PNG. Cells are drawn as their pictures arrive, so a batch draws its sheet while
// its other variations are still running.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "host/render/cairo_renderer.h"

namespace nql::render {

class ContactSheet {
  public:
    // Cells of `side` pixels (smaller when many cells would make the sheet wider than 8000), as
    // many columns as make the grid nearest to square.
    explicit ContactSheet(size_t cells, int side = 200);

    // Draws cell `index` (from 0): the picture in `png` fitted in, or "failed" when the bytes
    // are empty or no PNG; `label` on one line under it.
    void place(size_t index, const std::string& png, const std::string& label);

    doc::Result<std::string, DrawFailure> png() const;

  private:
    size_t cells_;
    int columns_, side_, cellWidth_, cellHeight_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

}  // namespace nql::render
