// The document's stops of an SVG gradient. A stop whose colour is the even mix of the stops on
// either side, lying 13..87 % of the way between them but not half way, is the one a midpoint
// implies (as nql writes a midpoint into SVG): it becomes the midpoint of the stop before it.
// A stop's opacity (stop-opacity times its colour's alpha) is the document stop's.
#pragma once

#include <vector>

#include "host/document/gradient.h"
#include "host/io/svg_import/svg_gradients.h"

namespace nql::io::svg {

std::vector<doc::GradientStop> documentStops(const std::vector<SvgStop>& stops);

}  // namespace nql::io::svg
