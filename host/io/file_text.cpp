/*
 * Reads a regular file whole into a string, under a size limit. The checks run from the cheapest:
 * kind of file, then reported size, then the bytes themselves, counted again because the reported
 * size may be out of date.
 */
#include "host/io/file_text.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace nql::io {

std::string sizeText(uintmax_t bytes) {
    // Only exact multiples get the larger unit, so no rounding occurs: 1572864 bytes is 1.5 MiB
    // and comes out as "1536 KiB".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

doc::Result<std::string, FileError> readFileText(const std::filesystem::path& file, uintmax_t limit,
                                                 std::string_view kind) {
    const std::string name = file.string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Tested before error, which may also be set for a missing file; this way the message is the
    // same on each platform.
    if (status.type() == std::filesystem::file_type::not_found) {
        return FileError{name + ": cannot open: " + std::generic_category().message(ENOENT)};
    }
    if (error) return FileError{name + ": cannot open: " + error.message()};
    if (status.type() == std::filesystem::file_type::directory) {
        return FileError{name + ": cannot read: it is a folder"};
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return FileError{name + ": cannot read: it is not a regular file"};
    }
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return FileError{name + ": cannot read: " + error.message()};
    const std::string tooLarge =
        name + ": larger than " + sizeText(limit) + ", more than nql reads as " + std::string(kind);
    if (size > limit) return FileError{tooLarge};
    std::ifstream in(file, std::ios::binary);
    if (!in) return FileError{name + ": cannot open: " + std::generic_category().message(errno)};
    // Read to the end, a byte past the limit at most: the file may have grown since.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank gives fewer bytes than its size promised, so the padding is cut off.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in) {
        char more[4096];
        // The last read usually fails at the end of the file yet still delivers bytes, so gcount
        // decides, not the stream's state.
        while (in.read(more, sizeof more), in.gcount() > 0) {
            text.append(more, static_cast<size_t>(in.gcount()));
            if (text.size() > limit) return FileError{tooLarge};
        }
    }
    if (in.bad())
        return FileError{name + ": cannot read: " + std::generic_category().message(errno)};
    return text;
}

}  // namespace nql::io
