// A whole library file in memory, for the readers that take its resources from the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nql::res {

// Throws ResourceError when `path` is no regular file or cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& path);

}  // namespace nql::res
