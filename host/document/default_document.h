// The document the host opens when it is given none: an RGB document whose current fill is a
// two-stop gradient, with three selected rectangles whose fills use gradients of two, three and
// five stops, so that both filters have something to work on.
#pragma once

#include "host/document/document.h"

namespace nql::doc {

Document makeDefaultDocument();

}  // namespace nql::doc
