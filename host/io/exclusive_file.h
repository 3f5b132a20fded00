// The platform's part of writing a file whole or not at all: a file made where nothing was
// before, written and flushed to the disk, and a folder's own entries flushed after a rename.
#pragma once

#include <filesystem>
#include <system_error>

#include "host/io/byte_sink.h"

namespace nql::io {

// Creates `file` only when nothing is at its place (not even a link, which is never followed),
// has `content` write into it through a buffer, every write checked, and flushes it to the disk.
// The file gets the permissions of `permissionsOf` when that names an existing file, else the
// ordinary ones for a new file. On failure the created file is removed; std::errc::file_exists
// says something was already there (and `content` was not called). An exception from `content`
// removes the file too, and comes out of this call.
std::error_code writeNewFile(const std::filesystem::path& file, const ContentWriter& content,
                             const std::filesystem::path& permissionsOf);

// Flushes the folder's entries (the names renamed into it) to the disk, where the platform
// allows; a failure only costs durability, so it is not reported.
void syncFolder(const std::filesystem::path& folder);

}  // namespace nql::io
