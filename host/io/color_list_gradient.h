// A gradient given as a list of colours, "#rrggbb,#rrggbb[,...]": the colours evenly spaced from
// 0 to 100, midpoints at 50.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/document/gradient.h"
#include "host/document/result.h"
#include "host/io/document_file.h"

namespace nql::io {

inline constexpr size_t maxListedColors = 1000;

bool looksLikeColorList(std::string_view text);
// Two to maxListedColors colours; the message says what is wrong.
doc::Result<doc::Gradient, FileError> gradientOfColorList(std::string_view text);

}  // namespace nql::io
