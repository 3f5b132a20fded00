// Helpers shared by the resource tests: a little-endian byte writer for small fixtures, and the
// built plug-ins' resources.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/resources/resource_file.h"

namespace nql::res::test {

// Writes the fields of a fixture in the resource format's byte order.
class ByteWriter {
  public:
    ByteWriter& u8(uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    ByteWriter& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    ByteWriter& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // A four-character code as the format stores it: a 32-bit integer, first character highest.
    ByteWriter& code(std::string_view c) {
        return u32(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
                   uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3])));
    }
    // UTF-16 units of an ASCII text, with or without the terminator.
    ByteWriter& utf16(std::string_view text, bool terminated = true) {
        for (char c : text) u16(static_cast<uint8_t>(c));
        if (terminated) u16(0);
        return *this;
    }
    ByteWriter& raw(const std::vector<uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    ByteWriter& align(size_t alignment) {
        while (bytes_.size() % alignment) u8(0);
        return *this;
    }
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

inline std::filesystem::path pluginPath(const std::string& file) {
    const char* dir = std::getenv("NQL_PLUGIN_DIR");
    return std::filesystem::path(dir ? dir : NQL_BUILT_PLUGIN_DIR) / file;
}

// The folder of the Windows build's nql.exe, made by scripts/build-windows.sh; tests of the
// Windows build skip while it is missing.
inline std::filesystem::path windowsBinPath() {
    const char* dir = std::getenv("NQL_WINDOWS_BIN_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(NQL_BUILT_WINDOWS_BIN_DIR);
}

inline std::filesystem::path windowsPluginPath(const std::string& file) {
    return windowsBinPath() / "plugins" / file;
}

inline std::string windowsBuildMissing(const std::filesystem::path& file) {
    return "no Windows build at " + file.string() +
           " (scripts/build-windows.sh makes it; NQL_WINDOWS_BIN_DIR points elsewhere)";
}

inline ResourceFile loadPluginResources(const std::string& file) {
    return readLibraryResources(pluginPath(file).string());
}

// The resource, or a test failure when it is missing.
inline const Resource& requireResource(const ResourceFile& file, const ResourceKey& type,
                                       const ResourceKey& name) {
    const Resource* found = file.find(type, name);
    if (!found) {
        throw std::runtime_error("no resource " + keyText(type) + " " + keyText(name));
    }
    return *found;
}

inline auto throwsResourceError(const std::string& text) {
    return testing::ThrowsMessage<ResourceError>(testing::HasSubstr(text));
}

}  // namespace nql::res::test
