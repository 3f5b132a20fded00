// The plug-in property list (resource "PiPL" 16000): what kind of plug-in a library is and the
// name of its entry point.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nql::res {

struct PiplProperty {
    uint32_t vendor = 0;  // four-character code, first character most significant
    uint32_t key = 0;
    uint32_t id = 0;
    std::vector<uint8_t> data;  // without the padding
};

struct Pipl {
    std::vector<PiplProperty> properties;
    uint32_t kind = 0;             // 'SPEA' for a plug-in of this host
    int32_t interfaceVersion = 0;  // property 'ivrs'
    std::string entryName;         // property 'wx86', without its terminator
};

// Parses the property list; throws ResourceError when malformed (an unknown format word or
// version, bad counts or lengths, a property running past the end, bytes after the last one, a
// missing 'kind', 'ivrs' or 'wx86', an unterminated entry name).
Pipl parsePipl(std::span<const uint8_t> bytes);

// "SPEA" for 'SPEA': the four characters of a code, first character first.
std::string fourCharText(uint32_t code);

}  // namespace nql::res
