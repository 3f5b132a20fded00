#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "host/runtime/library_code.h"
#include "host/runtime/resources/pe_file.h"

namespace nql::host {

namespace {

// Why a library's ELF header says it cannot run here, or nothing: the loader itself only says
// "No such file or directory" or "wrong ELF class".
std::string otherMachine(const std::string& path) {
    unsigned char header[20] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    if (std::memcmp(header, ELFMAG, SELFMAG) != 0) return {};
    const int bits = header[EI_CLASS] == ELFCLASS64 ? 64 : header[EI_CLASS] == ELFCLASS32 ? 32 : 0;
    const unsigned machine = header[18] | (header[19] << 8);  // e_machine, little-endian
#if defined(__x86_64__)
    constexpr unsigned kMachine = EM_X86_64;
#elif defined(__i386__)
    constexpr unsigned kMachine = EM_386;
#elif defined(__aarch64__)
    constexpr unsigned kMachine = EM_AARCH64;
#else
    constexpr unsigned kMachine = 0;
#endif
    if (bits == static_cast<int>(sizeof(void*) * 8) && (kMachine == 0 || machine == kMachine))
        return {};
    return "a " + std::to_string(bits) + "-bit library for machine " + std::to_string(machine) +
           ", not for this one (" + std::to_string(sizeof(void*) * 8) + "-bit, machine " +
           std::to_string(kMachine) + ")";
}

}  // namespace

std::unique_ptr<LibraryCode> LibraryCode::load(const std::string& path, std::string& error) {
    error = otherMachine(path);
    if (!error.empty()) return nullptr;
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
