// The transform attribute: a list of matrix, translate, scale, rotate, skewX and skewY.
#pragma once

#include <optional>
#include <string_view>

#include "host/io/svg_import/svg_geometry.h"

namespace nql::io::svg {

// The map the list makes (the first entry outermost); nothing when the text is not a transform
// list. An empty text is the identity.
std::optional<Affine> parseTransform(std::string_view text);

}  // namespace nql::io::svg
