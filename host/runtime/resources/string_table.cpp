// String resources are stored in blocks of 16: block (id / 16) + 1 holds ids 16k..16k+15, each
// as a 16-bit length followed by that many UTF-16 units.
#include "host/runtime/resources/byte_reader.h"
#include "host/runtime/resources/resource_file.h"
#include "host/runtime/resources/utf16.h"

namespace nql::res {

std::optional<std::string> ResourceFile::string(uint16_t id) const {
    constexpr unsigned kStringsPerBlock = 16;
    uint16_t blockId = static_cast<uint16_t>((id >> 4) + 1);
    const Resource* block = find(kTypeString, blockId);
    if (!block) return std::nullopt;
    ByteReader reader(block->data, "string table block " + std::to_string(blockId));
    std::span<const uint8_t> text;
    for (unsigned entry = 0; entry <= id % kStringsPerBlock; ++entry) {
        std::string field = "string " + std::to_string(id - id % kStringsPerBlock + entry);
        uint16_t length = reader.u16(field + " length");
        text = reader.bytes(size_t{length} * 2, field);
    }
    if (text.empty()) return std::nullopt;
    return utf16ToUtf8(text);
}

}  // namespace nql::res
