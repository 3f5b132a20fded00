// Writing a file whole or not at all: the text goes to a file beside it, which then takes its
// place, so a failed write leaves any earlier file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nql::io {

// Nothing when written; else "<file>: cannot write: <reason>".
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text);

}  // namespace nql::io
