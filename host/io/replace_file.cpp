#include "host/io/replace_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace nql::io {

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text) {
    const std::string name = file.string();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return name + ": cannot write: " + std::generic_category().message(errno);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            const std::string message = std::generic_category().message(errno);
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return name + ": cannot write: " + message;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        const std::string message = error.message();
        std::filesystem::remove(temporary, error);
        return name + ": cannot write: " + message;
    }
    return std::nullopt;
}

}  // namespace nql::io
