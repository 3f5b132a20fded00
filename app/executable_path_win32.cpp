#include <windows.h>

#include <vector>

#include "app/executable_path.h"

namespace nql::app {

std::optional<std::filesystem::path> executablePath() {
    // The call truncates silently to the buffer, so it grows until the path fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace nql::app
