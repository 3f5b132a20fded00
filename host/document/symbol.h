// Symbols and swatches: named, reusable artwork and colours of the document.
#pragma once

#include <string>

#include "host/document/art.h"
#include "host/document/color.h"

namespace nql::doc {

// A symbol keeps its own copy of the art it was made from.
struct Symbol {
    std::string name;
    Path art;
    friend bool operator==(const Symbol&, const Symbol&) = default;
};

struct Swatch {
    std::string name;
    Color color;
    friend bool operator==(const Swatch&, const Swatch&) = default;
};

}  // namespace nql::doc
