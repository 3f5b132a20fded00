// Writing files whole or not at all. Each content goes first to a file of its own beside its
// place, made exclusively under a name no other run uses and flushed to the disk; only when
// every one is written do they take their places, and if one cannot, those that already had
// are put back as they were. A content can be written as it is made, so a large file need not
// be held whole.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/io/byte_sink.h"

namespace nql::io {

// A file and what it is to hold: a text made already, or a writer that makes it into the file.
struct FileText {
    FileText(std::filesystem::path file, std::string text);
    FileText(std::filesystem::path file, ContentWriter content);

    std::filesystem::path file;
    ContentWriter content;
};

// Nothing when all were written; else "<file>: cannot write: <reason>" for the first that
// failed, and no file changed. A place taken by a folder or anything but a regular file is
// refused before any is written, as is a link to nothing; a link to a file writes the file it
// points to. The files must differ. Runs writing one file at once each write it whole; the last
// to finish wins. The contents are written one after the other, each before the next is begun;
// an exception a writer throws leaves every file as it was and comes out of this call.
std::optional<std::string> replaceFiles(const std::vector<FileText>& files);

// The same for one file.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text);

// The step that moves a written file to its place, for tests to make it fail.
using RenameStep = std::function<void(const std::filesystem::path& from,
                                      const std::filesystem::path& to, std::error_code& error)>;
std::optional<std::string> replaceFiles(const std::vector<FileText>& files,
                                        const RenameStep& rename);

}  // namespace nql::io
