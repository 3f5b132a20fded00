// Where the running program's file lies, as the platform reports it.
#pragma once

#include <filesystem>
#include <optional>

namespace nql::app {

// The running executable's path; none when the platform cannot tell.
std::optional<std::filesystem::path> executablePath();

}  // namespace nql::app
