// A Windows library file (PE32 or PE32+) as the host reads it from disk, never by loading it:
// its machine, the names it exports and the libraries it imports, and its resource directory.
// This is how the Linux host inspects the Windows builds of the plug-ins.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/runtime/resources/resource_file.h"

namespace nql::res {

inline constexpr uint16_t kPeMachineI386 = 0x014C;
inline constexpr uint16_t kPeMachineAmd64 = 0x8664;

struct PeFile {
    uint16_t machine = 0;
    bool pe32Plus = false;  // the 64-bit layout of the optional header
    bool isDll = false;
    uint32_t exportedFunctions = 0;    // slots of the export address table, named or not
    std::vector<std::string> exports;  // the exported names, as the export directory lists them
    std::vector<std::string> imports;  // the imported libraries' names, in directory order
    bool hasResources = false;         // whether the file has a resource directory
    ResourceFile resources;
};

// Whether the bytes begin as a Windows executable does ("MZ").
bool looksLikePe(std::span<const uint8_t> bytes);

// Parses the headers and directories; throws ResourceError naming `path`, what is damaged and
// its file offset. Every offset and RVA is checked against the file before it is followed.
PeFile parsePeFile(std::span<const uint8_t> bytes, const std::string& path);

// The resources of the Windows library at `path`. Throws ResourceError when the file cannot be
// read, is no PE file, is damaged, or has no resource directory.
ResourceFile readPeResources(const std::string& path);

}  // namespace nql::res
