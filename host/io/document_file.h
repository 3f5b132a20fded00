// The JSON document file: a versioned, lossless image of a document.
//
// Reading checks everything and gives either the whole document or one message naming the file
// and what is wrong, with the place in the JSON where there is one
// ("in.json: art[2].segments[0].p: expected an array of 2 numbers"); nothing is half-loaded.
// Writing is deterministic: the same document gives the same bytes, whatever handles it uses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/document/document.h"
#include "host/io/byte_sink.h"

namespace nql::io {

inline constexpr std::string_view documentFormat = "nql-document";
inline constexpr int documentVersion = 1;

struct FileError {
    std::string message;
};

// Far above any document a person makes; a larger file is refused before it is read.
inline constexpr uintmax_t maxDocumentFileBytes = 256 * 1024 * 1024;

// `fileName` is only used in messages.
doc::Result<doc::Document, FileError> parseDocument(std::string_view text,
                                                    std::string_view fileName);
doc::Result<doc::Document, FileError> readDocumentFile(const std::filesystem::path& file);

doc::Result<std::string, FileError> formatDocument(const doc::Document& document);
// The same bytes handed to `sink` as they are made, a list element at a time, so the text is
// never held whole. Nothing when it worked; on a failure part of the text may have been written.
std::optional<FileError> writeDocumentJson(const doc::Document& document, ByteSink& sink);
// Writes to a temporary file beside `file` and renames it, so a failed write leaves any earlier
// file as it was. Nothing when it worked.
std::optional<FileError> writeDocumentFile(const doc::Document& document,
                                           const std::filesystem::path& file);

}  // namespace nql::io
