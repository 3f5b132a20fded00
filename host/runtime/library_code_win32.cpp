#include <windows.h>

#include <filesystem>

#include "host/runtime/library_code.h"
#include "host/runtime/resources/windows_error.h"

namespace nql::host {

std::unique_ptr<LibraryCode> LibraryCode::load(const std::string& path, std::string& error) {
    // A library the loader refuses is reported by the caller, never in a message box.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // The file named, never a library of that name on the system's search path.
    const std::wstring file = std::filesystem::absolute(path).wstring();
    HMODULE module = LoadLibraryW(file.c_str());
    const DWORD loadError = GetLastError();
    SetErrorMode(oldMode);
    if (module == nullptr) {
        error = res::windowsErrorText(loadError) + " (error " + std::to_string(loadError) + ")";
        return nullptr;
    }
    return std::unique_ptr<LibraryCode>(new LibraryCode(module));
}

bool LibraryCode::isOtherPlatformsLibrary(const std::string&) {
    return false;
}

LibraryCode::~LibraryCode() {
    FreeLibrary(static_cast<HMODULE>(handle_));
}

LibraryCode::Procedure LibraryCode::procedure(const std::string& name) const {
    return reinterpret_cast<Procedure>(GetProcAddress(static_cast<HMODULE>(handle_), name.c_str()));
}

}  // namespace nql::host
