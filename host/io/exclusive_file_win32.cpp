#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "host/io/exclusive_file.h"

namespace nql::io {

std::error_code writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                             const std::filesystem::path& permissionsOf) {
    (void)permissionsOf;  // Windows files carry no permission bits to keep.
    int fd = -1;
    if (_wsopen_s(&fd, file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYRW, _S_IREAD | _S_IWRITE) != 0) {
        return {errno, std::generic_category()};
    }
    std::error_code error;
    while (!bytes.empty() && !error) {
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size(), INT_MAX));
        const int written = _write(fd, bytes.data(), chunk);
        if (written < 0)
            error = {errno, std::generic_category()};
        else
            bytes.remove_prefix(static_cast<size_t>(written));
    }
    if (!error && _commit(fd) != 0) error = {errno, std::generic_category()};
    if (_close(fd) != 0 && !error) error = {errno, std::generic_category()};
    if (error) _wunlink(file.c_str());
    return error;
}

void syncFolder(const std::filesystem::path&) {}

}  // namespace nql::io
