// --gradient: the source gradient of a run, made the document's current fill.
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"

namespace nql::app {

// `value` is a GIMP gradient (.ggr), an SVG file (its first gradient, where the build reads
// SVG) or a list of colours "#rrggbb,#rrggbb[,...]". The current fill keeps its placement when
// it is a gradient, else takes the built-in document's. Throws UsageError; what the file holds
// that the gradient cannot is a warning (warnAboutInput, kept in `warnings` when given).
void applyGradientOption(doc::Document& document, const std::string& value,
                         std::vector<std::string>* warnings = nullptr);

// The same from a file's bytes (`extension` ".ggr" or ".svg"), as an upload brings them.
void applyGradientBytes(doc::Document& document, const std::string& bytes,
                        const std::string& extension);

// The same from a list of colours "#rrggbb,#rrggbb[,...]".
void applyColorList(doc::Document& document, const std::string& colors);

// Makes the document's gradient the current fill, keeping the placement as above.
void useGradientAsFill(doc::Document& document, doc::GradientHandle gradient);

// What --gradient takes, for --help.
std::string gradientKinds();

}  // namespace nql::app
