// Reading and writing document files on disk.
#include "host/io/document_file.h"

#include "host/io/replace_file.h"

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

    if (auto error = replaceFile(file, *text)) return FileError{*error};
    return std::nullopt;
}

}  // namespace nql::io
