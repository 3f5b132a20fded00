// Reading a whole input file with its size known first: what is not a regular file (a folder, a
// FIFO that would block, a device that never ends) is refused before it is opened, and a file
// larger than its kind allows before it is read, so no input can hang nql or exhaust its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/document/result.h"
#include "host/io/document_file.h"

namespace nql::io {

// The file's bytes, or "<file>: <what is wrong>"; `kind` ("a document") names what nql reads.
doc::Result<std::string, FileError> readFileText(const std::filesystem::path& file, uintmax_t limit,
                                                 std::string_view kind);

// "64 MiB", "512 KiB": a limit as messages give it.
std::string sizeText(uintmax_t bytes);

}  // namespace nql::io
