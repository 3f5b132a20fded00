// The version block (resource type 16, id 1).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nql::res {

struct VersionInfo {
    uint16_t fileVersion[4] = {};  // e.g. 1, 0, 0, 1
    uint16_t productVersion[4] = {};
    std::string stringTable;  // the string table's key, e.g. "040904B0"
    std::vector<std::pair<std::string, std::string>> strings;  // in stored order
    std::vector<std::pair<uint16_t, uint16_t>> translations;   // language, code page

    const std::string* value(const std::string& key) const;
};

// Throws ResourceError when truncated or malformed.
VersionInfo parseVersionInfo(std::span<const uint8_t> bytes);

}  // namespace nql::res
