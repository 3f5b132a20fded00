/*
 * Creates a file under a name not yet taken, streams content into it and flushes it, or removes it
 * again on failure. writeNewFile owns both the descriptor and the name; fill only works on the
 * open descriptor and reports errors, so closing and unlinking stay in one place.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/io/buffered_sink.h"
#include "host/io/exclusive_file.h"

namespace nql::io {

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code writeAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than asked, so the loop drops what was taken and goes on; EINTR
    // means a signal came first and the call is repeated.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// The content written, then the permissions and the flush to the disk.
std::error_code fill(int fd, const ContentWriter& content,
                     const std::filesystem::path& permissionsOf) {
    if (const std::error_code error =
            writeBuffered([fd](std::string_view bytes) { return writeAll(fd, bytes); }, content)) {
        return error;
    }
    struct stat existing {};
    // Set after creation because the umask cuts the mode given to open. The mask 07777 drops the
    // file type bits.
    if (!permissionsOf.empty() && ::stat(permissionsOf.c_str(), &existing) == 0 &&
        ::fchmod(fd, existing.st_mode & 07777) != 0) {
        return lastError();
    }
    if (::fsync(fd) != 0) return lastError();
    return {};
}

}  // namespace

std::error_code writeNewFile(const std::filesystem::path& file, const ContentWriter& content,
                             const std::filesystem::path& permissionsOf) {
    // O_EXCL with O_CREAT fails on any name already there, a link included.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return lastError();
    std::error_code error;
    try {
        error = fill(fd, content, permissionsOf);
    } catch (...) {
        ::close(fd);
        ::unlink(file.c_str());
        throw;
    }
    // An earlier error is kept over one from close; either way the file goes.
    if (::close(fd) != 0 && !error) error = lastError();
    if (error) ::unlink(file.c_str());
    return error;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace nql::io
