// Writing files whole or not at all: each text goes to a file beside its place, and only when
// every one of them is written do they take their places, so a failed write leaves the earlier
// files as they were.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nql::io {

struct FileText {
    std::filesystem::path file;
    std::string text;
};

// Nothing when all were written; else "<file>: cannot write: <reason>" for the first that
// failed. Failing before the renames, no file is touched; a rename itself can still fail after
// earlier ones took their places, which the message then says. The files must differ.
std::optional<std::string> replaceFiles(const std::vector<FileText>& files);

// The same for one file.
std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text);

}  // namespace nql::io
