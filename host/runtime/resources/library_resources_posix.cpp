// The Linux host reads a library's resources from the file, by its format: its own ELF plug-ins,
// or the Windows builds of the plug-ins, whose resources it can show but whose code it cannot run.
#include <fstream>

#include "host/runtime/resources/pe_file.h"
#include "host/runtime/resources/resource_file.h"

namespace nql::res {

ResourceFile readLibraryResources(const std::string& libraryPath) {
    char magic[2] = {};
    std::ifstream(libraryPath, std::ios::binary).read(magic, sizeof magic);
    if (looksLikePe(std::span(reinterpret_cast<const uint8_t*>(magic), sizeof magic))) {
        return readPeResources(libraryPath);
    }
    return ResourceFile::parse(readEmbeddedResources(libraryPath));
}

}  // namespace nql::res
