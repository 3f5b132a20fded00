#include "host/io/replace_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace nql::io {
namespace {

std::filesystem::path temporaryFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

void removeTemporaries(const std::vector<FileText>& files, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::error_code ignored;
        std::filesystem::remove(temporaryFor(files[i].file), ignored);
    }
}

std::optional<std::string> writeTemporary(const FileText& file) {
    const std::filesystem::path temporary = temporaryFor(file.file);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::generic_category().message(errno);
    out.write(file.text.data(), static_cast<std::streamsize>(file.text.size()));
    out.flush();
    if (out) return std::nullopt;
    const std::string message = std::generic_category().message(errno);
    out.close();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return message;
}

}  // namespace

std::optional<std::string> replaceFiles(const std::vector<FileText>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
        if (auto message = writeTemporary(files[i])) {
            removeTemporaries(files, i);
            return files[i].file.string() + ": cannot write: " + *message;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        std::filesystem::rename(temporaryFor(files[i].file), files[i].file, error);
        if (error) {
            removeTemporaries(files, files.size());
            std::string message = files[i].file.string() + ": cannot write: " + error.message();
            if (i > 0) message += " (the files before it were written)";
            return message;
        }
    }
    return std::nullopt;
}

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text) {
    return replaceFiles({FileText{file, std::string(text)}});
}

}  // namespace nql::io
