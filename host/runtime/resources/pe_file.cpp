// The PE layout: a DOS header whose word at 0x3C locates the "PE\0\0" signature, the file header,
// the optional header with its data directories (exports 0, imports 1, resources 2), and the
// section table that maps relative virtual addresses (RVAs) to file offsets. The resource
// directory is a tree of three levels (type, name, language) whose leaves point at the data.
#include "host/runtime/resources/pe_file.h"

#include <algorithm>

#include "host/runtime/resources/byte_reader.h"
#include "host/runtime/resources/file_bytes.h"
#include "host/runtime/resources/utf16.h"

namespace nql::res {
namespace {

constexpr uint32_t kPeHeaderPointer = 0x3C;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
constexpr uint16_t kCharacteristicDll = 0x2000;
constexpr uint32_t kExportDirectory = 0;
constexpr uint32_t kImportDirectory = 1;
constexpr uint32_t kResourceDirectory = 2;
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kImportDescriptorSize = 20;
constexpr uint32_t kResourceDataEntrySize = 16;
// In a resource table entry this bit marks the first word as the offset of a name string, and the
// second as the offset of another table. The remaining 31 bits are the offset.
constexpr uint32_t kHighBit = 0x80000000;

// Only the part of a section stored in the file is described. An address beyond rawSize has no
// bytes to read, even if the section is larger in memory.
struct Section {
    uint32_t virtualAddress = 0;
    uint32_t rawSize = 0;
    uint32_t rawOffset = 0;
};

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

// Reads one file in one pass. parse() fills sections_ before it follows any data directory,
// because fileOffset() resolves addresses through that list. parse() appends to the list, so a
// reader serves a single call.
class PeReader {
  public:
    PeReader(std::span<const uint8_t> bytes, const std::string& path)
        : bytes_(bytes), reader_(bytes, path), path_(path) {}

    PeFile parse();

  private:
    [[noreturn]] void fail(const std::string& problem) const {
        throw ResourceError(path_ + ": " + problem);
    }

    // Moves the cursor that parse() also uses for its sequential reads, so code that reads on
    // after a call here has to seek again.
    uint16_t u16At(size_t offset, std::string_view field) {
        reader_.seek(offset, field);
        return reader_.u16(field);
    }
    uint32_t u32At(size_t offset, std::string_view field) {
        reader_.seek(offset, field);
        return reader_.u32(field);
    }

    // The file offset of `size` bytes at `rva`; they must lie in one section's file data.
    size_t fileOffset(uint32_t rva, uint32_t size, const std::string& what) const;
    // A zero-terminated ASCII name at `rva`, as export and import directories hold them.
    std::string nameAt(uint32_t rva, const std::string& what) const;

    void readExports(PeFile& file, DataDirectory directory);
    void readImports(PeFile& file, DataDirectory directory);
    void readResources(PeFile& file, DataDirectory directory);

    // A view, not a copy: the caller's buffer has to outlive the reader.
    std::span<const uint8_t> bytes_;
    ByteReader reader_;
    std::string path_;
    std::vector<Section> sections_;
};

size_t PeReader::fileOffset(uint32_t rva, uint32_t size, const std::string& what) const {
    for (const Section& section : sections_) {
        if (rva < section.virtualAddress) continue;
        uint64_t into = uint64_t{rva} - section.virtualAddress;
        // The whole range has to fit in one section; the 64-bit sum cannot wrap. With a section at
        // 0x1000 of 0x200 stored bytes at file offset 0x400, RVA 0x1010 maps to 0x410, and up to
        // 0x1F0 bytes may follow from there.
        if (into + size > section.rawSize) continue;
        uint64_t offset = uint64_t{section.rawOffset} + into;
        // The section table is itself file data, so a section may claim bytes beyond the end of
        // the file; this is tested apart from the section's own bounds.
        if (offset + size > bytes_.size()) {
            fail(what + " (RVA " + std::to_string(rva) + ", " + std::to_string(size) +
                 " bytes) runs past the end of the file (" + std::to_string(bytes_.size()) +
                 " bytes)");
        }
        return static_cast<size_t>(offset);
    }
    fail(what + " (RVA " + std::to_string(rva) + ", " + std::to_string(size) +
         " bytes) lies in no section's file data");
}

std::string PeReader::nameAt(uint32_t rva, const std::string& what) const {
    size_t start = fileOffset(rva, 1, what);
    // The name may run to the end of its section, so it is looked for byte by byte.
    std::string name;
    for (uint32_t at = rva;; ++at) {
        // Every further byte is resolved anew, so a name without a terminator ends in fail() once
        // its address has no file data behind it.
        size_t offset = at == rva ? start : fileOffset(at, 1, what);
        char c = static_cast<char>(bytes_[offset]);
        if (c == '\0') return name;
        name += c;
    }
}

void PeReader::readExports(PeFile& file, DataDirectory directory) {
    // The fixed export directory is 40 bytes long, so this one check covers the three fields read
    // from it below.
    const size_t at = fileOffset(directory.rva, 40, "the export directory");
    file.exportedFunctions = u32At(at + 20, "export address table size");
    const uint32_t names = u32At(at + 24, "export name count");
    const uint32_t nameTable = u32At(at + 32, "export name table");
    // A library may export by ordinal alone. Its function count is already stored, the name list
    // stays empty, and the name table address is not followed.
    if (names == 0) return;
    if (names > file.exportedFunctions) {
        fail("its export directory names " + std::to_string(names) + " exports but has " +
             std::to_string(file.exportedFunctions) + " functions");
    }
    // Keeps `names * 4` no larger than the file, so the 32-bit product below does not wrap for
    // files under 4 GiB. Without it, 0x40000001 names would ask for a table of just 4 bytes.
    if (names > bytes_.size() / 4) {
        fail("its export name table of " + std::to_string(names) +
             " entries is larger than the file");
    }
    const size_t table = fileOffset(nameTable, names * 4, "the export name table");
    for (uint32_t i = 0; i < names; ++i) {
        file.exports.push_back(nameAt(u32At(table + 4 * i, "export name pointer"),
                                      "export name " + std::to_string(i)));
    }
}

void PeReader::readImports(PeFile& file, DataDirectory directory) {
    // The descriptors end with an all-zero one; the directory's size is not reliable.
    for (uint32_t index = 0;; ++index) {
        const std::string what = "import descriptor " + std::to_string(index);
        // Each descriptor is resolved by itself, so a list without an end marker stops with an
        // error when it leaves the section data. Descriptor 2, for example, is looked up 40 bytes
        // after the start.
        const size_t at =
            fileOffset(directory.rva + index * kImportDescriptorSize, kImportDescriptorSize, what);
        const uint32_t name = u32At(at + 12, what + " name");
        const uint32_t thunks = u32At(at + 16, what + " address table");
        // The name and address table fields are enough to recognise the end marker; the other
        // fields of the descriptor are not looked at.
        if (name == 0 && thunks == 0) return;
        file.imports.push_back(nameAt(name, what + " name"));
    }
}

void PeReader::readResources(PeFile& file, DataDirectory directory) {
    const size_t base = fileOffset(directory.rva, directory.size, "the resource directory");
    // Offsets inside the tree count from the start of the directory, so it gets a reader of its
    // own. The leaves are different: they give RVAs, which fileOffset() resolves against the whole
    // file.
    ByteReader tree(bytes_.subspan(base, directory.size), path_ + ": resource directory", base);
    // Each leaf needs a 16-byte data entry of its own, so a directory that reaches more leaves
    // than that could hold is revisiting its own entries.
    const size_t leafLimit = directory.size / kResourceDataEntrySize;
    std::vector<Resource> resources;

    // Turns an entry's first word into a key. 0x80000120 means a string at directory offset 0x120,
    // stored as a 16-bit count of UTF-16 units and then the units, hence the doubling; a plain 16
    // is the number 16.
    auto key = [&](uint32_t nameOrId, const std::string& what) -> ResourceKey {
        if (nameOrId & kHighBit) {
            tree.seek(nameOrId & ~kHighBit, what + " name");
            uint16_t length = tree.u16(what + " name length");
            return utf16ToUtf8(tree.bytes(size_t{length} * 2, what + " name"));
        }
        if (nameOrId > 0xFFFF) tree.fail(what + " has a bad id " + std::to_string(nameOrId));
        return static_cast<uint16_t>(nameOrId);
    };
    // The entries of the table at `offset`: (name or id, offset of what it points at).
    auto entries = [&](uint32_t offset, const std::string& what) {
        tree.seek(offset, what);
        tree.bytes(12, what + " header");
        const uint32_t count =
            uint32_t{tree.u16(what + " named entries")} + tree.u16(what + " ids");
        std::vector<std::pair<uint32_t, uint32_t>> found;
        for (uint32_t i = 0; i < count; ++i) {
            // Read in a statement of its own, since C++ does not fix the order in which function
            // arguments are evaluated and this word comes first in the file.
            const uint32_t nameOrId = tree.u32(what + " entry name");
            found.emplace_back(nameOrId, tree.u32(what + " entry offset"));
        }
        return found;
    };
    // Used for the type and name levels, where the entry must lead to another table; the language
    // level makes the opposite test.
    auto subdirectory = [&](uint32_t offset, const std::string& what) {
        if (!(offset & kHighBit)) tree.fail(what + " points at data, not at a table");
        return offset & ~kHighBit;
    };

    for (const auto& [typeKey, typeTable] : entries(0, "root table")) {
        const ResourceKey type = key(typeKey, "type entry");
        const std::string typeText = "type " + keyText(type);
        for (const auto& [nameKey, nameTable] :
             entries(subdirectory(typeTable, typeText), typeText + " table")) {
            const ResourceKey name = key(nameKey, typeText + " name entry");
            const std::string nameText = typeText + " name " + keyText(name);
            for (const auto& [language, dataEntry] :
                 entries(subdirectory(nameTable, nameText), nameText + " table")) {
                const std::string what = nameText + " language " + std::to_string(language);
                // This also refuses a language entry with a string name, because its high bit puts
                // the value above 0xFFFF.
                if (language > 0xFFFF) tree.fail(what + " has a bad language id");
                if (dataEntry & kHighBit) tree.fail(what + " points at a table, not at data");
                if (resources.size() == leafLimit) {
                    tree.fail("reaches more resources than its " + std::to_string(directory.size) +
                              " bytes can hold: its tables are shared or loop");
                }
                tree.seek(dataEntry, what + " data entry");
                const uint32_t dataRva = tree.u32(what + " data address");
                const uint32_t dataSize = tree.u32(what + " data size");
                const size_t data = fileOffset(dataRva, dataSize, "the data of " + what);
                resources.push_back(
                    Resource{type,
                             name,
                             static_cast<uint16_t>(language),
                             {bytes_.begin() + data, bytes_.begin() + data + dataSize}});
            }
        }
    }
    // Set even when the tables hold no leaves, so that an empty directory can be told from a file
    // without one.
    file.hasResources = true;
    file.resources = ResourceFile::fromResources(std::move(resources));
}

PeFile PeReader::parse() {
    if (!looksLikePe(bytes_)) fail("is not a Windows library (no MZ header)");
    const uint32_t pe = u32At(kPeHeaderPointer, "PE header pointer");
    reader_.seek(pe, "PE header");
    // The bytes "PE\0\0" read as a little-endian word.
    if (reader_.u32("PE signature") != 0x00004550) fail("has no PE signature");

    PeFile file;
    file.machine = reader_.u16("machine");
    const uint16_t sectionCount = reader_.u16("section count");
    reader_.bytes(12, "time stamp and symbol table");
    const uint16_t optionalSize = reader_.u16("optional header size");
    file.isDll = (reader_.u16("characteristics") & kCharacteristicDll) != 0;

    // The file header has been read to its end, so the cursor now stands at the optional header,
    // from which the directory and section table positions are computed.
    const size_t optional = reader_.offset();
    const uint16_t magic = reader_.u16("optional header magic");
    if (magic != kMagicPe32 && magic != kMagicPe32Plus) {
        fail("has an unknown optional header magic " + std::to_string(magic));
    }
    file.pe32Plus = magic == kMagicPe32Plus;
    // PE32+ has wider fields ahead of this count, which therefore lies 16 bytes later than in
    // PE32.
    const size_t directoryCountAt = optional + (file.pe32Plus ? 108 : 92);
    const uint32_t directoryCount = u32At(directoryCountAt, "data directory count");
    auto directory = [&](uint32_t index) {
        DataDirectory found;
        // A directory beyond the stored count comes back with address zero, which the callers
        // below treat as absent.
        if (index >= directoryCount) return found;
        const size_t at = directoryCountAt + 4 + index * 8;
        // For resources (index 2) in PE32, the entry starts at 92 + 4 + 16 = 112, so the optional
        // header must be at least 120 bytes long.
        if (at + 8 > optional + optionalSize) {
            fail("data directory " + std::to_string(index) + " lies past its optional header");
        }
        found.rva = u32At(at, "data directory address");
        found.size = u32At(at + 4, "data directory size");
        return found;
    };

    // The directory count was read out of sequence, so the cursor is set again. The stored header
    // size, not the magic, decides where the section table begins.
    reader_.seek(optional + optionalSize, "section table");
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const std::string what = "section header " + std::to_string(i);
        reader_.bytes(12, what + " name and size");
        Section section;
        section.virtualAddress = reader_.u32(what + " address");
        section.rawSize = reader_.u32(what + " file size");
        section.rawOffset = reader_.u32(what + " file offset");
        // 24 of the 40 bytes are consumed by now: 12 skipped and three 4-byte fields. Skipping the
        // other 16 brings the cursor to the next header.
        reader_.bytes(kSectionHeaderSize - 24, what + " rest");
        sections_.push_back(section);
    }

    if (DataDirectory exports = directory(kExportDirectory); exports.rva != 0) {
        readExports(file, exports);
    }
    if (DataDirectory imports = directory(kImportDirectory); imports.rva != 0) {
        readImports(file, imports);
    }
    if (DataDirectory resources = directory(kResourceDirectory); resources.rva != 0) {
        readResources(file, resources);
    }
    return file;
}

}  // namespace

// Two bytes suffice to choose a reader for the file, but they do not prove the format; parse()
// goes on to check the PE signature.
bool looksLikePe(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
}

PeFile parsePeFile(std::span<const uint8_t> bytes, const std::string& path) {
    return PeReader(bytes, path).parse();
}

ResourceFile readPeResources(const std::string& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    PeFile file = parsePeFile(bytes, path);
    // Parsing alone accepts a library without resources; here, where they are all that is wanted,
    // it is an error.
    if (!file.hasResources) throw ResourceError(path + ": has no resource directory");
    // A member of a local is not moved implicitly on return, so without std::move the resources
    // would be copied.
    return std::move(file.resources);
}

}  // namespace nql::res
