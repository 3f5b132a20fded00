// Gradients leaving for other programs: which gradient a single-gradient file takes, the colour
// of a stop as the pictures paint it, and a document gradient as a GIMP gradient.
#pragma once

#include <vector>

#include "host/document/document.h"
#include "host/io/ggr_file.h"
#include "host/paint/paint_layers.h"

namespace nql::io {

// The current fill's gradient, or else the document's first; null when it has none.
const doc::Gradient* gradientToExport(const doc::Document& document);

// The document's gradients in their order.
std::vector<const doc::Gradient*> gradientsOf(const doc::Document& document);

// The stop's colour in sRGB as the pictures convert it (gray, four-colour and custom colours
// included), with the stop's opacity in alpha.
paint::Rgba stopColor(const doc::GradientStop& stop);

// The stops in ramp order (stable, as the pictures sort them).
std::vector<doc::GradientStop> stopsInRampOrder(const doc::Gradient& gradient);

// One linear RGB segment between each two neighbouring stops, its middle at the first stop's
// midpoint; stops at the same place make an edge (no segment between them). Ends short of 0 or
// 1 are padded with the end stop's colour, since a GIMP gradient spans 0..1.
GgrGradient ggrGradientOf(const doc::Gradient& gradient);

}  // namespace nql::io
