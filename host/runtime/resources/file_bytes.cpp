/*
 * Loads a regular file whole into memory, after checking its type and size through the file
 * system, so that a folder, a device or a file found too large is refused before it is opened.
 */
#include "host/runtime/resources/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/runtime/resources/resource_file.h"

namespace nql::res {

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::directory) {
        throw ResourceError(path + ": not a readable file: it is a folder");
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw ResourceError(path + ": not a readable file");
    }
    // Far above any plug-in library; a larger file is refused before it is read.
    constexpr uintmax_t kMaxLibraryBytes = 256 * 1024 * 1024;
    // On failure file_size returns the largest uintmax_t, so `!error` keeps a failed query from
    // being reported as an oversized file.
    if (std::filesystem::file_size(path, error) > kMaxLibraryBytes && !error) {
        throw ResourceError(path + ": larger than 256 MiB, more than a plug-in library");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw ResourceError(path + ": cannot be read");
    return bytes;
}

}  // namespace nql::res
