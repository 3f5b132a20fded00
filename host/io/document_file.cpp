// Reading and writing document files on disk.
#include "host/io/document_file.h"

#include "host/io/file_text.h"

#include "host/io/replace_file.h"

namespace nql::io {

doc::Result<doc::Document, FileError> readDocumentFile(const std::filesystem::path& file) {
    auto text = readFileText(file, maxDocumentFileBytes, "a document");
    if (!text) return text.error();
    return parseDocument(*text, file.string());
}

std::optional<FileError> writeDocumentFile(const doc::Document& document,
                                           const std::filesystem::path& file) {
    // A document that cannot be written stops the writing, which leaves the file as it was.
    struct NotWritten {
        FileError error;
    };
    try {
        const FileText content(file, [&](ByteSink& sink) {
            if (auto error = writeDocumentJson(document, sink)) throw NotWritten{*error};
        });
        if (auto error = replaceFiles({content})) return FileError{*error};
    } catch (const NotWritten& failed) {
        return FileError{file.string() + ": " + failed.error.message};
    }
    return std::nullopt;
}

}  // namespace nql::io
