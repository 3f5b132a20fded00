// Reading the resource section out of a library file: small hand-made ELF files of both
// classes, intact and damaged in each way the reader guards against.
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/resources/resource_test_support.h"
#include "tests/support/temp_folder.h"

namespace nql::res::test {
namespace {

namespace fs = std::filesystem;

using Section = std::pair<std::string, std::vector<uint8_t>>;

// An ELF file: the header, then the section contents, then the section header table.
template <class Ehdr, class Shdr>
struct ElfImage {
    // Zeroed at the start, so header fields that library does not set stay 0.
    Ehdr header{};
    std::vector<Shdr> sections;
    // Section bytes lie end to end without padding; a section's file offset is the header size
    // plus its start in here.
    std::vector<uint8_t> contents;

    // Grows with contents, so it is final only once the last section has been placed.
    size_t tableOffset() const { return sizeof(Ehdr) + contents.size(); }
    size_t fileSize() const { return tableOffset() + sections.size() * sizeof(Shdr); }

    // Copies the structs as they lie in memory, which matches the ELFDATA2LSB mark on a
    // little-endian host. No offset or count is recomputed, so a damaged field reaches the file as
    // it was set.
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out(fileSize());
        std::memcpy(out.data(), &header, sizeof header);
        std::memcpy(out.data() + sizeof(Ehdr), contents.data(), contents.size());
        std::memcpy(out.data() + tableOffset(), sections.data(), sections.size() * sizeof(Shdr));
        return out;
    }
};

using Elf64Image = ElfImage<Elf64_Ehdr, Elf64_Shdr>;
using Elf32Image = ElfImage<Elf32_Ehdr, Elf32_Shdr>;

// Sections 0 (null) and 1 (names) come first; the given sections follow from index 2.
template <class Image>
Image library(unsigned char elfClass, uint16_t machine, const std::vector<Section>& given) {
    Image image;
    // Offset 0 holds the empty name used by section 0. ".shstrtab" then starts at 1 and the first
    // given name at 11.
    std::string names(1, '\0');
    names += ".shstrtab";
    names += '\0';
    std::vector<size_t> nameOffsets;
    for (const auto& [name, data] : given) {
        // Taken before the name is appended, when the size is still the name's start. For the
        // typical sections the offsets are 11, 17, 27 and 34.
        nameOffsets.push_back(names.size());
        names += name;
        names += '\0';
    }
    // Sized before place takes references into it. The new entries are zeroed, which leaves
    // section 0 as the null section.
    image.sections.resize(2 + given.size());
    auto place = [&](size_t index, uint32_t type, const std::vector<uint8_t>& data) {
        auto& s = image.sections[index];
        s.sh_type = type;
        // Must be read before the insert below moves the end. In the typical 64-bit file the
        // 40-byte name table sits at 64, and the resource section follows the three one-byte
        // decoys at 107.
        s.sh_offset = sizeof(image.header) + image.contents.size();
        s.sh_size = data.size();
        image.contents.insert(image.contents.end(), data.begin(), data.end());
    };
    image.sections[1].sh_name = 1;
    place(1, SHT_STRTAB, std::vector<uint8_t>(names.begin(), names.end()));
    for (size_t i = 0; i < given.size(); ++i) {
        image.sections[2 + i].sh_name = static_cast<uint32_t>(nameOffsets[i]);
        place(2 + i, SHT_PROGBITS, given[i].second);
    }

    auto& h = image.header;
    // SELFMAG is 4, so the string's terminating zero is not copied over the class byte.
    std::memcpy(h.e_ident, ELFMAG, SELFMAG);
    h.e_ident[EI_CLASS] = elfClass;
    h.e_ident[EI_DATA] = ELFDATA2LSB;
    h.e_ident[EI_VERSION] = EV_CURRENT;
    h.e_type = ET_DYN;
    h.e_machine = machine;
    h.e_version = EV_CURRENT;
    h.e_ehsize = sizeof(h);
    // Set after all sections are placed; earlier, the table would overlap contents added later.
    h.e_shoff = image.tableOffset();
    h.e_shentsize = sizeof(image.sections[0]);
    h.e_shnum = static_cast<uint16_t>(image.sections.size());
    // Must name the section that received the name table above.
    h.e_shstrndx = 1;
    return image;
}

const std::vector<uint8_t> kResources = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 1, 2, 3};

// Decoys whose names only resemble the resource section, then the section itself (index 5).
std::vector<Section> typicalSections() {
    // The decoys catch a match by prefix (".rsrc.old") or by suffix ("x.rsrc"). Their contents
    // differ from kResources, so picking one of them fails the comparison.
    return {{".text", {0xC3}}, {".rsrc.old", {1}}, {"x.rsrc", {2}}, {".rsrc", kResources}};
}
// Two leading sections plus position 3 in typicalSections; reordering that list means changing
// this too.
constexpr size_t kResourceSection = 5;

Elf64Image library64(const std::vector<Section>& sections = typicalSections()) {
    return library<Elf64Image>(ELFCLASS64, EM_X86_64, sections);
}
Elf32Image library32(const std::vector<Section>& sections = typicalSections()) {
    return library<Elf32Image>(ELFCLASS32, EM_386, sections);
}

fs::path writeFile(const TempFolder& folder, const std::string& name,
                   const std::vector<uint8_t>& bytes) {
    fs::path path = folder / ("elf_" + name);
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<uint8_t> read(const std::string& name, const std::vector<uint8_t>& bytes) {
    const TempFolder folder;
    // The folder stays alive until the resources have been read and returned.
    return readEmbeddedResources(writeFile(folder, name, bytes).string());
}

TEST(EmbeddedResources, ReadsTheSectionFromBothClasses) {
    EXPECT_EQ(read("intact64", library64().bytes()), kResources);
    EXPECT_EQ(read("intact32", library32().bytes()), kResources);
}

TEST(EmbeddedResources, ReadsTheCountFromSectionZeroWhenTheHeaderHasNone) {
    // Files with very many sections store the count in section 0.
    auto image = library64();
    // The count, 6 here, has to be copied before the header field is cleared.
    image.sections[0].sh_size = image.header.e_shnum;
    image.header.e_shnum = 0;
    EXPECT_EQ(read("extended_count", image.bytes()), kResources);
}

// message is only a fragment of the expected error, since the path is checked separately against
// the same text.
struct ElfFault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message;
};

void PrintTo(const ElfFault& fault, std::ostream* out) {
    *out << fault.name;
}

template <class Image>
std::function<std::vector<uint8_t>()> damaged(Image (*make)(const std::vector<Section>&),
                                              std::function<void(Image&)> damage) {
    // Captures by copy, because the returned function is called long after damaged has returned.
    // Each call builds a fresh image, so one fault cannot leak into another.
    return [=] {
        Image image = make(typicalSections());
        damage(image);
        return image.bytes();
    };
}

std::vector<uint8_t> text(std::string_view s) {
    return {s.begin(), s.end()};
}

// The image type is spelled out for damaged because it cannot be deduced from a lambda. The huge
// size in ResourceSizePastTheEnd tests for overflow: offset 107 plus 2^64 - 16 wraps to 91, inside
// the file, so a reader comparing the plain sum with the file size would accept it.
const ElfFault kElfFaults[] = {
    {"TextFile", [] { return text("not a library at all\n"); }, "is not an ELF library"},
    {"ShorterThanTheIdentification",
     [] {
         // Three bytes, one short of the ELF magic. The literal is split because E is a hex digit
         // and would otherwise be read as part of the \x escape.
         return text(
             "\x7f"
             "EL");
     },
     "is not an ELF library"},
    {"BigEndian",
     damaged<Elf64Image>(library64, [](auto& i) { i.header.e_ident[EI_DATA] = ELFDATA2MSB; }),
     "is not a little-endian ELF library"},
    {"UnknownClass",
     damaged<Elf64Image>(library64, [](auto& i) { i.header.e_ident[EI_CLASS] = 7; }),
     "has an unknown ELF class 7"},
    {"HeaderCutShort",
     [] {
         auto bytes = library64().bytes();
         // Keeps the 16 identification bytes whole but cuts the 64-byte header, so the
         // identification checks pass and the header read fails.
         bytes.resize(40);
         return bytes;
     },
     "the ELF header at offset 0 runs past the end of the file (40 bytes)"},
    {"NoSectionHeaders", damaged<Elf64Image>(library64, [](auto& i) { i.header.e_shoff = 0; }),
     "has no section headers"},
    {"SectionHeaderSizeTooSmall",
     damaged<Elf64Image>(library64, [](auto& i) { i.header.e_shentsize = 10; }),
     "has a bad section header size 10"},
    {"SectionTablePastTheEnd",
     damaged<Elf64Image>(library64, [](auto& i) { i.header.e_shoff = i.fileSize() + 100; }),
     "section headers at offset"},
    {"SectionCountPastTheEnd",
     damaged<Elf64Image>(library64, [](auto& i) { i.header.e_shnum = 1000; }),
     "its 1000 section headers at offset"},
    {"NameTableIndexOutOfRange",
     damaged<Elf64Image>(library64, [](auto& i) { i.header.e_shstrndx = 50; }),
     "has a bad section name table index 50"},
    {"NameTableOutsideTheFile",
     damaged<Elf64Image>(library64, [](auto& i) { i.sections[1].sh_offset = i.fileSize() + 1; }),
     "its section name table"},
    {"NoResourceSection",
     [] {
         // One decoy is left in, so the absence must be reported even with a similar name present.
         return library64({{".text", {0xC3}}, {".rsrc.old", {1}}}).bytes();
     },
     "has no .rsrc section"},
    {"NameOffsetOutsideTheNameTable",
     damaged<Elf64Image>(library64, [](auto& i) { i.sections[kResourceSection].sh_name = 10000; }),
     "has no .rsrc section"},
    {"ResourceOffsetPastTheEnd",
     damaged<Elf64Image>(
         library64, [](auto& i) { i.sections[kResourceSection].sh_offset = i.fileSize() + 16; }),
     "section .rsrc (offset"},
    {"ResourceSizePastTheEnd",
     damaged<Elf64Image>(library64,
                         [](auto& i) { i.sections[kResourceSection].sh_size = ~uint64_t{0} - 15; }),
     "bytes) runs past the end of the file"},
    {"ResourceSectionWithoutContents",
     damaged<Elf64Image>(library64,
                         [](auto& i) { i.sections[kResourceSection].sh_type = SHT_NOBITS; }),
     "section .rsrc is empty"},
    {"Elf32ResourceOffsetPastTheEnd",
     damaged<Elf32Image>(library32,
                         [](auto& i) {
                             // fileSize returns size_t, while offsets in the 32-bit class are 32
                             // bits wide.
                             i.sections[kResourceSection].sh_offset =
                                 static_cast<Elf32_Off>(i.fileSize() + 16);
                         }),
     "section .rsrc (offset"},
    {"Elf32SectionTablePastTheEnd",
     damaged<Elf32Image>(library32,
                         [](auto& i) { i.header.e_shoff = static_cast<Elf32_Off>(i.fileSize()); }),
     "section headers at offset"},
};

class ElfFaults : public testing::TestWithParam<ElfFault> {};

TEST_P(ElfFaults, AreReportedWithThePathAndWhere) {
    const TempFolder folder;
    // The file is written once, outside the lambdas, and both checks read it. The row's name also
    // serves as the file name, so it has to be valid as one.
    fs::path path = writeFile(folder, GetParam().name, GetParam().make());
    // The path is known only at run time, so it cannot be part of the table's message.
    EXPECT_THAT([&] { readEmbeddedResources(path.string()); },
                throwsResourceError(path.string() + ": "));
    EXPECT_THAT([&] { readEmbeddedResources(path.string()); },
                throwsResourceError(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Faults, ElfFaults, testing::ValuesIn(kElfFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmbeddedResources, MissingFileOrFolderIsNotReadable) {
    const TempFolder folder;
    // A folder exists and may even open as a stream, so it needs a check besides the one for a
    // missing file.
    for (const fs::path& path : {folder / "no_such_library.aip", folder.path()}) {
        EXPECT_THAT([&] { readEmbeddedResources(path.string()); },
                    throwsResourceError("not a readable file"))
            << path;
    }
}

}  // namespace
}  // namespace nql::res::test
