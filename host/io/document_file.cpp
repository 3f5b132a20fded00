// Reading and writing document files on disk.
#include "host/io/document_file.h"

#include "host/io/file_text.h"

#include "host/io/replace_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nql::io {
namespace {}  // namespace

doc::Result<doc::Document, FileError> readDocumentFile(const std::filesystem::path& file) {
    auto text = readFileText(file, maxDocumentFileBytes, "a document");
    if (!text) return text.error();
    return parseDocument(*text, file.string());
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
