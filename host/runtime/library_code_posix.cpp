#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "host/runtime/library_code.h"
#include "host/runtime/resources/pe_file.h"

namespace nql::host {

std::unique_ptr<LibraryCode> LibraryCode::load(const std::string& path, std::string& error) {
    // The file named, never a library of that name on the loader's search path.
    const std::string file = std::filesystem::absolute(path).string();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = dlerror();
        return nullptr;
    }
    return std::unique_ptr<LibraryCode>(new LibraryCode(handle));
}

bool LibraryCode::isOtherPlatformsLibrary(const std::string& path) {
    uint8_t magic[2] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(magic), sizeof magic);
    return res::looksLikePe(magic);
}

LibraryCode::~LibraryCode() {
    dlclose(handle_);
}

LibraryCode::Procedure LibraryCode::procedure(const std::string& name) const {
    return reinterpret_cast<Procedure>(dlsym(handle_, name.c_str()));
}

}  // namespace nql::host
