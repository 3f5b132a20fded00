// The plug-in property list: a 16-bit format word 1, a 32-bit version 0 and a 32-bit count, then
// that many properties, each a vendor code, a key, an id, a data length and the data padded to a
// multiple of 4. Codes are 32-bit integers, so they are stored byte-reversed on this platform.
#include "host/runtime/resources/pipl.h"

#include <algorithm>

#include "host/runtime/resources/byte_reader.h"
#include "host/runtime/resources/resource_file.h"

namespace nql::res {
namespace {

constexpr uint16_t kFormatWord = 1;
constexpr uint32_t kFormatVersion = 0;
constexpr size_t kPropertyHeader = 16;

constexpr uint32_t code(const char (&text)[5]) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}
constexpr uint32_t kVendor = code("ADBE");
constexpr uint32_t kKindKey = code("kind");
constexpr uint32_t kInterfaceVersionKey = code("ivrs");
constexpr uint32_t kEntryKey = code("wx86");

const PiplProperty& required(const Pipl& list, uint32_t key) {
    auto found = std::find_if(list.properties.begin(), list.properties.end(),
                              [&](const auto& p) { return p.vendor == kVendor && p.key == key; });
    if (found == list.properties.end()) {
        throw ResourceError("PiPL: the property '" + fourCharText(key) + "' is missing");
    }
    return *found;
}

uint32_t word(const PiplProperty& property) {
    if (property.data.size() < 4) {
        throw ResourceError("PiPL: the property '" + fourCharText(property.key) + "' holds " +
                            std::to_string(property.data.size()) + " bytes, not a 32-bit value");
    }
    ByteReader reader(property.data, "PiPL");
    return reader.u32("value");
}

}  // namespace

std::string fourCharText(uint32_t value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((value >> shift) & 0xFF);
    return text;
}

Pipl parsePipl(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes, "PiPL");
    if (uint16_t format = reader.u16("format word"); format != kFormatWord) {
        reader.failAt(0, "unknown format word " + std::to_string(format));
    }
    if (uint32_t version = reader.u32("version"); version != kFormatVersion) {
        reader.failAt(2, "unknown version " + std::to_string(version));
    }
    uint32_t count = reader.u32("property count");
    // Checked before anything is allocated for the properties.
    if (count > reader.remaining() / kPropertyHeader) {
        reader.failAt(6, "the count " + std::to_string(count) + " claims more properties than " +
                             std::to_string(reader.remaining()) + " bytes can hold");
    }
    Pipl list;
    for (uint32_t index = 0; index < count; ++index) {
        std::string name = "property " + std::to_string(index);
        PiplProperty property;
        property.vendor = reader.u32(name + " vendor");
        property.key = reader.u32(name + " key");
        property.id = reader.u32(name + " id");
        uint32_t length = reader.u32(name + " length");
        auto data = reader.bytes(length, name + " ('" + fourCharText(property.key) + "') data");
        property.data.assign(data.begin(), data.end());
        // The padding counts from the data, not from the list's start; the last one may be cut.
        size_t padding = (4 - length % 4) % 4;
        reader.bytes(std::min(padding, reader.remaining()), name + " padding");
        list.properties.push_back(std::move(property));
    }
    if (!reader.atEnd()) {
        reader.fail(std::to_string(reader.remaining()) + " bytes follow the last of " +
                    std::to_string(count) + " properties");
    }

    list.kind = word(required(list, kKindKey));
    list.interfaceVersion = static_cast<int32_t>(word(required(list, kInterfaceVersionKey)));
    const auto& entry = required(list, kEntryKey).data;
    auto terminator = std::find(entry.begin(), entry.end(), uint8_t{0});
    if (terminator == entry.end()) throw ResourceError("PiPL: the entry name is not terminated");
    list.entryName.assign(entry.begin(), terminator);
    return list;
}

}  // namespace nql::res
