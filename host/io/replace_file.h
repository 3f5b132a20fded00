// Writing files whole or not at all. Each text goes first to a file of its own beside its
// place, made exclusively under a name no other run uses and flushed to the disk; only when
// every one is written do they take their places, and if one cannot, those that already had
// are put back as they were.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace nql::io {

struct FileText {
    std::filesystem::path file;
    std::string text;
};

// Nothing when all were written; else "<file>: cannot write: <reason>" for the first that
// failed, and no file changed. A place taken by a folder or anything but a regular file is
// refused before any is written, as is a link to nothing; a link to a file writes the file it
// points to. The files must differ. Runs writing one file at once each write it whole; the last
// to finish wins.
std::optional<std::string> replaceFiles(const std::vector<FileText>& files);

// The same for one file.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text);

// The step that moves a written file to its place, for tests to make it fail.
using RenameStep = std::function<void(const std::filesystem::path& from,
                                      const std::filesystem::path& to, std::error_code& error)>;
std::optional<std::string> replaceFiles(const std::vector<FileText>& files,
                                        const RenameStep& rename);

}  // namespace nql::io
