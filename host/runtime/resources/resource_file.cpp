// The .res stream: a sequence of entries, each a header (sizes, type, name, language) followed by
// the resource data, every part aligned to 4 bytes. Compilers begin the stream with an empty
// entry that marks the format; it carries no resource.
#include "host/runtime/resources/resource_file.h"

#include <algorithm>

#include "host/runtime/resources/byte_reader.h"

namespace nql::res {
namespace {

// Both the header and the data are padded to this, so with the size checks in parse each entry
// starts at a multiple of 4 from the start of the stream.
constexpr size_t kAlignment = 4;
constexpr uint16_t kOrdinalMarker = 0xFFFF;
// Data and header size, ordinal type and name, and the 16 bytes of version, flags and language.
constexpr uint32_t kSmallestHeader = 8 + 4 + 4 + 16;

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads a type or a name. A first unit of 0xFFFF says that the next unit is a number: FF FF 05 00
// gives 5. Any other first unit is already the first character of a terminated text, so the reader
// steps back 2 bytes before it reads the text.
ResourceKey readKey(ByteReader& header, std::string_view field) {
    uint16_t first = header.u16(field);
    if (first == kOrdinalMarker) return header.u16(field);
    header.seek(header.offset() - 2, field);
    return header.utf16z(field);
}

struct EntryHeader {
    ResourceKey type;
    ResourceKey name;
    uint16_t language = 0;
};

[[noreturn]] void entryFault(size_t index, size_t offset, const std::string& problem) {
    throw ResourceError("resource entry " + std::to_string(index) + " " + problem + " (offset " +
                        std::to_string(offset) + ")");
}

// Parses the header fields of entry `index` that starts at `start`; they must fill exactly the
// header size the entry states.
EntryHeader readHeader(std::span<const uint8_t> stream, size_t start, uint32_t headerSize,
                       size_t index) {
    // The caller must have checked that headerSize fits in the stream, since subspan does not. The
    // reader gets the header's bytes alone, so a name without a terminator cannot run on into the
    // data.
    ByteReader header(stream.subspan(start, headerSize),
                      "resource entry " + std::to_string(index) + " header", start);
    header.bytes(8, "sizes");
    EntryHeader parsed;
    parsed.type = readKey(header, "type");
    parsed.name = readKey(header, "name");
    // Text may end halfway to a multiple of 4, and the fixed fields start on one. After the sizes,
    // a numeric type and the name "AB" the offset is 8 + 4 + 6 = 18, so 2 bytes are skipped.
    header.align(kAlignment);
    header.u32("data version");
    header.u16("memory flags");
    parsed.language = header.u16("language");
    header.u32("version");
    header.u32("characteristics");
    // The data is located by the stated header size, not by where the fields ended, so the two
    // must agree or the data would start at the wrong byte.
    if (!header.atEnd()) {
        entryFault(index, start,
                   "has a bad header size " + std::to_string(headerSize) + ": its fields take " +
                       std::to_string(header.offset()) + " bytes");
    }
    return parsed;
}

// Numbers before names; numbers ascending, names ignoring ASCII case.
bool keyBefore(const ResourceKey& a, const ResourceKey& b) {
    // The number is the variant's first alternative, so it has the lower index and sorts first.
    // Past this line both keys hold the same alternative, which is what lets std::get succeed
    // below.
    if (a.index() != b.index()) return a.index() < b.index();
    if (const auto* number = std::get_if<uint16_t>(&a)) return *number < std::get<uint16_t>(b);
    const auto& left = std::get<std::string>(a);
    const auto& right = std::get<std::string>(b);
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(),
        [](char x, char y) { return asciiUpper(x) < asciiUpper(y); });
}

// keyBefore only tells "less", so each key is tried both ways, and the next one decides only when
// neither side is less. Entries equal in type, name and language keep their incoming order, so
// find returns the earlier one.
void sortResources(std::vector<Resource>& resources) {
    std::stable_sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
        if (keyBefore(a.type, b.type)) return true;
        if (keyBefore(b.type, a.type)) return false;
        if (keyBefore(a.name, b.name)) return true;
        if (keyBefore(b.name, a.name)) return false;
        return a.language < b.language;
    });
}

}  // namespace

// Must agree with keyBefore: two keys are the same exactly when neither sorts before the other.
// The number 5 and the text "5" are different keys.
bool sameKey(const ResourceKey& a, const ResourceKey& b) {
    if (a.index() != b.index()) return false;
    if (const auto* number = std::get_if<uint16_t>(&a)) return *number == std::get<uint16_t>(b);
    const auto& left = std::get<std::string>(a);
    const auto& right = std::get<std::string>(b);
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
        if (asciiUpper(left[i]) != asciiUpper(right[i])) return false;
    }
    return true;
}

std::string keyText(const ResourceKey& key) {
    if (const auto* number = std::get_if<uint16_t>(&key)) return std::to_string(*number);
    return std::get<std::string>(key);
}

ResourceFile ResourceFile::parse(std::span<const uint8_t> bytes) {
    ResourceFile file;
    size_t offset = 0;
    // An empty stream gives an empty file without an error. Every pass moves on by at least the
    // smallest header, 32 bytes, so the loop ends.
    for (size_t index = 0; offset < bytes.size(); ++index) {
        size_t left = bytes.size() - offset;
        if (left < 8) {
            entryFault(index, offset,
                       "runs past the end of the stream: its sizes need 8 bytes, " +
                           std::to_string(left) + " remain");
        }
        ByteReader sizes(bytes.subspan(offset, 8), "resource entry", offset);
        uint32_t dataSize = sizes.u32("data size");
        uint32_t headerSize = sizes.u32("header size");
        if (headerSize < kSmallestHeader || headerSize % kAlignment != 0) {
            entryFault(index, offset, "has a bad header size " + std::to_string(headerSize));
        }
        if (headerSize > left) {
            entryFault(index, offset,
                       "runs past the end of the stream: its header needs " +
                           std::to_string(headerSize) + " bytes, " + std::to_string(left) +
                           " remain");
        }
        EntryHeader header = readHeader(bytes, offset, headerSize, index);
        // headerSize is known to be at most left, so the subtraction cannot wrap, whereas adding
        // two sizes taken from the stream could where size_t has 32 bits.
        if (dataSize > left - headerSize) {
            entryFault(index, offset,
                       "runs past the end of the stream: its data needs " +
                           std::to_string(dataSize) + " bytes, " +
                           std::to_string(left - headerSize) + " remain");
        }
        auto data = bytes.subspan(offset + headerSize, dataSize);
        // Only the first entry can be the marker. An entry of type 0 that comes later, or that has
        // data, is kept as a resource.
        bool formatMarker = index == 0 && dataSize == 0 && sameKey(header.type, uint16_t{0});
        if (!formatMarker) {
            file.resources_.push_back(Resource{std::move(header.type),
                                               std::move(header.name),
                                               header.language,
                                               {data.begin(), data.end()}});
        }
        // The last entry's padding may be missing; nothing follows it to misread.
        size_t next = offset + headerSize + dataSize;
        // With a 32-byte header and 5 bytes of data at offset 0, next goes from 37 to 40. If the
        // stream stops at 37, the line below sets offset to 37 and the loop ends.
        next = (next + kAlignment - 1) / kAlignment * kAlignment;
        offset = next < bytes.size() ? next : bytes.size();
    }
    sortResources(file.resources_);
    return file;
}

// Sorts just as parse does, because the choice find makes between languages depends on the order.
ResourceFile ResourceFile::fromResources(std::vector<Resource> resources) {
    ResourceFile file;
    file.resources_ = std::move(resources);
    sortResources(file.resources_);
    return file;
}

// The first match in another language is held back until the scan has shown that the wanted one is
// absent. As languages are sorted in ascending order, a request for 1033 where 1031 and 1036 exist
// gives 1031. The result is null when nothing matches; otherwise it points into resources_, so it
// must not outlive this object.
const Resource* ResourceFile::find(const ResourceKey& type, const ResourceKey& name,
                                   uint16_t language) const {
    const Resource* anyLanguage = nullptr;
    for (const auto& resource : resources_) {
        if (!sameKey(resource.type, type) || !sameKey(resource.name, name)) continue;
        if (resource.language == language) return &resource;
        if (!anyLanguage) anyLanguage = &resource;
    }
    return anyLanguage;
}

}  // namespace nql::res
