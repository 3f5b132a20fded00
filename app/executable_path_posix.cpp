/*
 * Finds the running program through the /proc/self/exe link; none when it cannot be read.
 */
#include "app/executable_path.h"

namespace nql::app {

std::optional<std::filesystem::path> executablePath() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable;
}

}  // namespace nql::app
