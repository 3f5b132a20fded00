// A JSON object that names one key twice. The parser keeps only the last of them, so a file that
// has one is damaged and must be refused rather than read with a value silently dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nql::io {

// The first key that appears twice in one object of a well-formed JSON text, if any.
std::optional<std::string> firstDuplicateKey(std::string_view text);

}  // namespace nql::io
