// A contact sheet: pictures in a grid, each fitted into a square cell with its label under it,
// on white, as a PNG.
#pragma once

#include <string>
#include <vector>

#include "host/render/cairo_renderer.h"

namespace nql::render {

struct SheetCell {
    std::string png;    // the picture's PNG bytes; empty (or unreadable) shows as "failed"
    std::string label;  // one line
};

// Cells of `side` pixels (smaller when many cells would make the sheet wider than 8000), as
// many columns as make the grid nearest to square.
doc::Result<std::string, DrawFailure> drawContactSheet(const std::vector<SheetCell>& cells,
                                                       int side = 200);

}  // namespace nql::render
