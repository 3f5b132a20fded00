// GIMP palettes (.gpl): the document's swatches, then every distinct colour its gradients' stops
// hold, each with a name, as 8-bit sRGB.
#pragma once

#include <string>
#include <string_view>

#include "host/document/document.h"

namespace nql::io {

// Swatches without a single colour (none, a gradient) are left out; a stop colour already in
// the palette is not repeated. Stop colours are named "<gradient>, stop N" (N from 1 in ramp
// order).
std::string formatGpl(const doc::Document& document, std::string_view paletteName);

}  // namespace nql::io
