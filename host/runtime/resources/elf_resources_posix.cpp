// The Linux plug-in libraries carry their compiled resources in the ELF section ".rsrc". The host
// reads the section from the file with its own bounds checks, never through the dynamic loader,
// so a damaged library cannot run code or crash the host while its resources are read.
#include <elf.h>

#include <bit>
#include <cstring>

#include "host/runtime/resources/file_bytes.h"
#include "host/runtime/resources/resource_file.h"

namespace nql::res {
namespace {

// The ELF structures are copied as they lie in the file, which is right for little-endian
// files on a little-endian host; big-endian files are refused below.
static_assert(std::endian::native == std::endian::little);

// The leading dot is part of the name: nameIs compares the whole string, so a section called
// "rsrc" does not match.
constexpr const char* kSectionName = ".rsrc";

// Each layout pairs the header structures of one ELF class, so section() is written once and takes
// its field widths from the layout that embeddedResourcesOf picks.
struct Elf32 {
    using Ehdr = Elf32_Ehdr;
    using Shdr = Elf32_Shdr;
};
struct Elf64 {
    using Ehdr = Elf64_Ehdr;
    using Shdr = Elf64_Shdr;
};

// Owns the bytes of one library. section() takes the byte order and class as given, so
// embeddedResourcesOf checks the identification bytes before it calls it.
class ElfFile {
  public:
    ElfFile(const std::string& path, std::vector<uint8_t> bytes)
        : path_(path), bytes_(std::move(bytes)) {}

    // Since this does not return, section() and the default case in embeddedResourcesOf can end in
    // a call to it without a value.
    [[noreturn]] void fail(const std::string& problem) const {
        throw ResourceError(path_ + ": " + problem);
    }

    // Whether `size` bytes at `offset` lie inside the file, without overflowing.
    bool inside(uint64_t offset, uint64_t size) const {
        // Subtracting after the first test avoids a wrapping `offset + size`. In a 100-byte file,
        // offset 96 with size 8 fails because 8 > 4, while offset 100 with size 0 passes.
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }

    template <class T>
    T read(uint64_t offset, const std::string& what) const {
        if (!inside(offset, sizeof(T))) {
            fail(what + " at offset " + std::to_string(offset) +
                 " runs past the end of the file (" + std::to_string(bytes_.size()) + " bytes)");
        }
        // Offsets come from the file and may not be aligned for T, so the bytes are copied instead
        // of being read through a cast pointer.
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    template <class Layout>
    std::vector<uint8_t> section(const char* wanted) const;

    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    std::string path_;
    std::vector<uint8_t> bytes_;
};

template <class Layout>
std::vector<uint8_t> ElfFile::section(const char* wanted) const {
    using Shdr = typename Layout::Shdr;
    auto header = read<typename Layout::Ehdr>(0, "the ELF header");
    uint64_t tableOffset = header.e_shoff;
    uint64_t entrySize = header.e_shentsize;
    if (tableOffset == 0) fail("has no section headers");
    // Entries larger than Shdr are accepted, and the table is then stepped by the stored size. The
    // test also rules out zero, which is a divisor below.
    if (entrySize < sizeof(Shdr)) {
        fail("has a bad section header size " + std::to_string(entrySize));
    }
    auto sectionHeader = [&](uint64_t index) {
        return read<Shdr>(tableOffset + index * entrySize,
                          "section header " + std::to_string(index));
    };
    // Files with very many sections keep the real count and string table index in section 0.
    uint64_t count = header.e_shnum;
    uint64_t namesIndex = header.e_shstrndx;
    // Section 0 is read before the whole table is checked, which is fine because read() checks its
    // own range. If the count is still zero here, the index test below refuses the file.
    if (count == 0) count = sectionHeader(0).sh_size;
    if (namesIndex == SHN_XINDEX) namesIndex = sectionHeader(0).sh_link;
    // inside() comes first so that the subtraction cannot wrap, and dividing avoids overflow in
    // `count * entrySize`. With a table at 1000 in a 1640-byte file and 64-byte entries, at most
    // 10 headers fit.
    if (!inside(tableOffset, 0) || count > (bytes_.size() - tableOffset) / entrySize) {
        fail("its " + std::to_string(count) + " section headers at offset " +
             std::to_string(tableOffset) + " run past the end of the file (" +
             std::to_string(bytes_.size()) + " bytes)");
    }
    if (namesIndex >= count)
        fail("has a bad section name table index " + std::to_string(namesIndex));

    Shdr names = sectionHeader(namesIndex);
    // A NOBITS section occupies no bytes in the file, so its offset and size say nothing about
    // readable data.
    if (names.sh_type == SHT_NOBITS || !inside(names.sh_offset, names.sh_size)) {
        fail("its section name table (offset " + std::to_string(names.sh_offset) + ", " +
             std::to_string(names.sh_size) + " bytes) lies outside the file");
    }
    const char* nameTable = reinterpret_cast<const char*>(bytes_.data() + names.sh_offset);
    auto nameIs = [&](uint64_t nameOffset) {
        size_t length = std::strlen(wanted);
        // The strict `<` leaves room for the terminator, which is compared too: ".rsrc" needs 6
        // bytes, and ".rsrc1" does not match.
        return nameOffset < names.sh_size && length < names.sh_size - nameOffset &&
               std::memcmp(nameTable + nameOffset, wanted, length + 1) == 0;
    };

    for (uint64_t index = 0; index < count; ++index) {
        Shdr candidate = sectionHeader(index);
        if (!nameIs(candidate.sh_name)) continue;
        if (candidate.sh_type == SHT_NOBITS) fail(std::string("section ") + wanted + " is empty");
        if (!inside(candidate.sh_offset, candidate.sh_size)) {
            fail(std::string("section ") + wanted + " (offset " +
                 std::to_string(candidate.sh_offset) + ", " + std::to_string(candidate.sh_size) +
                 " bytes) runs past the end of the file (" + std::to_string(bytes_.size()) +
                 " bytes)");
        }
        auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(candidate.sh_offset);
        // The first section with the name wins. The result is a copy, so it outlives this object;
        // a section of size zero gives an empty vector.
        return {begin, begin + static_cast<std::ptrdiff_t>(candidate.sh_size)};
    }
    fail(std::string("has no ") + wanted + " section");
}

}  // namespace

std::vector<uint8_t> readEmbeddedResources(const std::string& libraryPath) {
    return embeddedResourcesOf(readFileBytes(libraryPath), libraryPath);
}

std::vector<uint8_t> embeddedResourcesOf(std::vector<uint8_t> library,
                                         const std::string& libraryPath) {
    ElfFile file(libraryPath, std::move(library));
    const auto& bytes = file.bytes();
    // The length test must come first, because the magic, byte order and class are all indexed
    // within these first EI_NIDENT bytes.
    if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        file.fail("is not an ELF library");
    }
    if (bytes[EI_DATA] != ELFDATA2LSB) file.fail("is not a little-endian ELF library");
    switch (bytes[EI_CLASS]) {
        case ELFCLASS32:
            return file.section<Elf32>(kSectionName);
        case ELFCLASS64:
            return file.section<Elf64>(kSectionName);
        default:
            file.fail("has an unknown ELF class " + std::to_string(bytes[EI_CLASS]));
    }
}

}  // namespace nql::res
