#include "host/runtime/resources/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/runtime/resources/resource_file.h"

namespace nql::res {

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw ResourceError(path + ": not a readable file");
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw ResourceError(path + ": cannot be read");
    return bytes;
}

}  // namespace nql::res
