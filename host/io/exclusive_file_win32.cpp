/*
 * Creates a file under a name not yet taken, writes content through a buffer and commits it to the
 * disk. writeNewFile holds the descriptor throughout and closes and deletes on any error, while
 * fill and writeAll only report what failed.
 */
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "host/io/buffered_sink.h"
#include "host/io/exclusive_file.h"

namespace nql::io {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // _write returns an int, so one call is given at most INT_MAX bytes and the loop carries
        // on with the rest.
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size(), INT_MAX));
        const int written = _write(fd, bytes.data(), chunk);
        if (written < 0) return lastError();
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// The content written, then flushed to the disk.
std::error_code fill(int fd, const ContentWriter& content) {
    if (const std::error_code error =
            writeBuffered([fd](std::string_view bytes) { return writeAll(fd, bytes); }, content)) {
        return error;
    }
    if (_commit(fd) != 0) return lastError();
    return {};
}

}  // namespace

std::error_code writeNewFile(const std::filesystem::path& file, const ContentWriter& content,
                             const std::filesystem::path& permissionsOf) {
    (void)permissionsOf;  // Windows files carry no permission bits to keep.
    int fd = -1;
    // _O_BINARY keeps newlines from becoming CR LF, and _SH_DENYRW keeps other opens out until the
    // close.
    if (_wsopen_s(&fd, file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYRW, _S_IREAD | _S_IWRITE) != 0) {
        return lastError();
    }
    std::error_code error;
    try {
        error = fill(fd, content);
    } catch (...) {
        // The close comes first, since Windows does not delete a file this descriptor still holds
        // open.
        _close(fd);
        _wunlink(file.c_str());
        throw;
    }
    if (_close(fd) != 0 && !error) error = lastError();
    if (error) _wunlink(file.c_str());
    return error;
}

void syncFolder(const std::filesystem::path&) {}

}  // namespace nql::io
