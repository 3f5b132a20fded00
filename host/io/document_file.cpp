// Reading and writing document files on disk.
#include "host/io/document_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nql::io {
namespace {

std::string systemMessage() {
    return std::generic_category().message(errno);
}

}  // namespace

doc::Result<doc::Document, FileError> readDocumentFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return FileError{name + ": cannot read: it is a directory"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return FileError{name + ": cannot open: " + systemMessage()};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return FileError{name + ": cannot read: " + systemMessage()};
    return parseDocument(text, name);
}

std::optional<FileError> writeDocumentFile(const doc::Document& document,
                                           const std::filesystem::path& file) {
    const std::string name = file.string();
    doc::Result<std::string, FileError> text = formatDocument(document);
    if (!text) return FileError{name + ": " + text.error().message};

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return FileError{name + ": cannot write: " + systemMessage()};
        out.write(text->data(), static_cast<std::streamsize>(text->size()));
        out.flush();
        if (!out) {
            const std::string message = systemMessage();
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return FileError{name + ": cannot write: " + message};
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return FileError{name + ": cannot write: " + error.message()};
    }
    return std::nullopt;
}

}  // namespace nql::io
