// A GIMP gradient as a document gradient. A linear RGB segment whose middle lies 13..87 % of
// its width is one stop with that midpoint, exactly as GIMP mixes it; other segments (curved,
// sine, spherical, step, HSV, or a middle beyond that range) are sampled into stops until the
// straight mixes between them stay within a quarter of a 8-bit step of GIMP's colours. Where the
// colours of two segments differ at their join, two stops at the same place keep the edge.
// An end's alpha is its stop's opacity.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/document/gradient.h"
#include "host/io/ggr_file.h"

namespace nql::io {

// The most stops sampling makes; past it, segments keep only their ends.
inline constexpr size_t maxSampledStops = 20000;

struct GgrRead {
    doc::Gradient gradient;  // linear, RGB stops
    std::vector<std::string> warnings;
};

GgrRead documentGradientOf(const GgrGradient& ggr);

doc::Result<GgrRead, FileError> readGgrFile(const std::filesystem::path& file);

}  // namespace nql::io
