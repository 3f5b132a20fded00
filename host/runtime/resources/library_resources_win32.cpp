// The Windows host reads a library's resources through the system's resource calls. The library
// is mapped as an image resource only, so neither its entry point nor any other code of it runs
// while the host decides whether it is a plug-in at all.
#include <windows.h>

#include <filesystem>

#include "host/runtime/resources/resource_file.h"
#include "host/runtime/resources/utf16.h"
#include "host/runtime/resources/windows_error.h"

namespace nql::res {
namespace {

// A type or name as the resource calls pass it: a number in the pointer, or a UTF-16 string,
// kept as given to find the resource again.
struct SystemKey {
    uint16_t number = 0;
    std::wstring text;

    explicit SystemKey(LPCWSTR key) {
        if (IS_INTRESOURCE(key)) {
            number = static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(key));
        } else {
            text = key;
        }
    }
    LPCWSTR argument() const { return text.empty() ? MAKEINTRESOURCEW(number) : text.c_str(); }
    ResourceKey key() const {
        if (text.empty()) return number;
        return utf16ToUtf8({reinterpret_cast<const uint8_t*>(text.data()), text.size() * 2});
    }
};

struct ResourceId {
    SystemKey type;
    SystemKey name;
    uint16_t language = 0;
};

// The enumeration callbacks are called from system code, which no exception may cross: they
// collect what they find and stop on the first failure, which is reported after the walk.
struct Walk {
    std::vector<ResourceId> found;
    bool failed = false;
};

BOOL CALLBACK onLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR walk) {
    auto* state = reinterpret_cast<Walk*>(walk);
    try {
        state->found.push_back(ResourceId{SystemKey(type), SystemKey(name), language});
        return TRUE;
    } catch (...) {
        state->failed = true;
        return FALSE;
    }
}

BOOL CALLBACK onName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR walk) {
    EnumResourceLanguagesW(module, type, name, onLanguage, walk);
    return !reinterpret_cast<Walk*>(walk)->failed;
}

BOOL CALLBACK onType(HMODULE module, LPWSTR type, LONG_PTR walk) {
    EnumResourceNamesW(module, type, onName, walk);
    return !reinterpret_cast<Walk*>(walk)->failed;
}

class MappedLibrary {
  public:
    explicit MappedLibrary(HMODULE module) : module_(module) {}
    ~MappedLibrary() { FreeLibrary(module_); }
    MappedLibrary(const MappedLibrary&) = delete;
    MappedLibrary& operator=(const MappedLibrary&) = delete;
    HMODULE get() const { return module_; }

  private:
    HMODULE module_;
};

}  // namespace

ResourceFile readLibraryResources(const std::string& libraryPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(libraryPath, error)) {
        throw ResourceError(libraryPath + ": not a readable file");
    }
    // No message box for a file that is no library: the caller reports it.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryExW(std::filesystem::path(libraryPath).wstring().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    const DWORD loadError = GetLastError();
    SetErrorMode(oldMode);
    if (module == nullptr) {
        throw ResourceError(libraryPath + ": is not a Windows library (" +
                            windowsErrorText(loadError) + ")");
    }
    MappedLibrary library(module);

    Walk walk;
    if (!EnumResourceTypesW(module, onType, reinterpret_cast<LONG_PTR>(&walk)) &&
        walk.found.empty() && !walk.failed) {
        throw ResourceError(libraryPath + ": has no resource directory");
    }
    if (walk.failed) throw ResourceError(libraryPath + ": its resources cannot be listed");

    std::vector<Resource> resources;
    for (const ResourceId& id : walk.found) {
        HRSRC found = FindResourceExW(module, id.type.argument(), id.name.argument(), id.language);
        HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        const void* data = loaded ? LockResource(loaded) : nullptr;
        const DWORD size = found ? SizeofResource(module, found) : 0;
        if (found == nullptr || (data == nullptr && size != 0)) {
            throw ResourceError(libraryPath + ": resource " + keyText(id.type.key()) + " " +
                                keyText(id.name.key()) + " cannot be read (" +
                                windowsErrorText(GetLastError()) + ")");
        }
        const auto* bytes = static_cast<const uint8_t*>(data);
        resources.push_back(Resource{
            id.type.key(), id.name.key(), id.language, {bytes, bytes + (data ? size : 0)}});
    }
    return ResourceFile::fromResources(std::move(resources));
}

}  // namespace nql::res
