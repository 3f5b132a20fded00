// The PE reader on small hand-made images: one ".rsrc" section whose resource tree the fixture
// lays out as resource compilers and linkers do, in both optional header layouts; then the
// faults a damaged file can have, each of which must end in a ResourceError naming it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "host/runtime/resources/pe_file.h"
#include "tests/resources/resource_test_support.h"
#include "tests/support/temp_folder.h"

namespace nql::res::test {
namespace {

using testing::ElementsAre;

// Builds a one-section PE image in memory and checks what parsePeFile makes of it, whole or
// damaged. A test fills in a PeImage; build() has layTree turn the resource list into section
// bytes, wraps them in headers and keeps in layout where the parts landed. The fault cases patch
// the finished bytes with the help of that layout, so build() has to run first. Three kinds of
// position are in play: tree offsets count from the section's start, data entries hold addresses
// that include kSectionRva, and patches need file offsets that include kSectionFileOffset.
constexpr uint32_t kSectionRva = 0x1000;
// The headers must end before this offset. The longer PE32+ form ends at 64 + 24 + 240 + 40 = 368,
// so 512 leaves room.
constexpr uint32_t kSectionFileOffset = 0x200;
// Directly after the four-byte header pointer at 0x3C, so build() needs no padding between the
// two.
constexpr uint32_t kPeOffset = 0x40;
// In an entry's first word this bit marks the offset of a string key instead of a number; in its
// second word it marks a further table instead of a data entry.
constexpr uint32_t kHighBit = 0x80000000;

// Where the fixture put the parts of its resource tree, as offsets into the section.
struct TreeLayout {
    uint32_t firstTypeEntry = 0;  // the root's first entry
    uint32_t firstNameTable = 0;  // the first type's table of names
    // The language table of the first name under the first type. Its first entry starts 16 bytes
    // in, after the table header.
    uint32_t firstLanguageTable = 0;
    // A data entry is 16 bytes, with the address at +0 and the size at +4; the data faults patch
    // these two words.
    uint32_t firstDataEntry = 0;
    uint32_t firstNameString = 0;  // the first string key, when there is one
};

// The inputs are set first, then build() returns the file's bytes and fills section and layout as
// a side effect.
struct PeImage {
    bool pe32Plus = false;
    std::vector<Resource> resources;
    uint16_t machine = kPeMachineI386;

    // When set, it replaces the tree made from resources, and layout keeps its zeros because
    // layTree does not run.
    std::optional<std::vector<uint8_t>> rawSection;  // a resource section of the test's own

    std::vector<uint8_t> section;  // filled by build()
    TreeLayout layout;

    std::vector<uint8_t> build();
};

// Directory tables first, then the string keys, the data entries and the data, as linkers lay
// them out. Keys of one level are written in the order given.
std::vector<uint8_t> layTree(const std::vector<Resource>& resources, TreeLayout& layout) {
    // Nested vectors searched one by one, not maps, because a map would sort the keys and lose the
    // order the test chose.
    std::vector<
        std::pair<ResourceKey, std::vector<std::pair<ResourceKey, std::vector<const Resource*>>>>>
        types;
    for (const Resource& r : resources) {
        auto type = std::find_if(types.begin(), types.end(),
                                 [&](const auto& t) { return t.first == r.type; });
        // insert may move the vector's storage, so the iterator it returns replaces the old one.
        if (type == types.end()) type = types.insert(types.end(), {r.type, {}});
        auto name = std::find_if(type->second.begin(), type->second.end(),
                                 [&](const auto& n) { return n.first == r.name; });
        if (name == type->second.end())
            name = type->second.insert(type->second.end(), {r.name, {}});
        // Stores the address of the caller's element. The position in resources is worked out from
        // it later, so that vector must not change meanwhile.
        name->second.push_back(&r);
    }

    // Sizes first, to know where everything goes.
    auto tableSize = [](size_t entries) { return uint32_t(16 + 8 * entries); };
    // This pass only adds up sizes; the writing pass below must emit the same parts in the same
    // order and with the same padding, or the stored offsets point at the wrong bytes. For
    // typicalImage the root has 3 entries and takes 40 bytes, the name tables start at 40, the
    // language tables at 120 and the strings at 224.
    uint32_t at = tableSize(types.size());
    std::vector<uint32_t> nameTables, languageTables;
    for (const auto& type : types) {
        nameTables.push_back(at);
        at += tableSize(type.second.size());
    }
    for (const auto& type : types) {
        for (const auto& name : type.second) {
            languageTables.push_back(at);
            at += tableSize(name.second.size());
        }
    }
    // Keyed by text, so a string used by several entries is stored once and they share its offset.
    std::map<std::string, uint32_t> strings;
    auto placeString = [&](const ResourceKey& key) {
        if (const auto* text = std::get_if<std::string>(&key)) {
            if (!strings.count(*text)) {
                strings[*text] = at;
                // A 16-bit length, then two bytes per character, which holds for ASCII keys:
                // "PIPL" takes 2 + 8 = 10 bytes.
                at += uint32_t(2 + 2 * text->size());
            }
        }
    };
    for (const auto& type : types) {
        placeString(type.first);
        for (const auto& name : type.second) placeString(name.first);
    }
    // Strings can end off a 4-byte boundary. In typicalImage they end at 246, so the data entries
    // start at 248.
    at = (at + 3) & ~3u;
    const uint32_t dataEntries = at;
    at += uint32_t(16 * resources.size());
    std::vector<uint32_t> dataOffsets;
    // Data is placed in the order of resources, not of the tree, so dataOffsets is indexed by a
    // resource's position in the input.
    for (const Resource& r : resources) {
        dataOffsets.push_back(at);
        at = (at + uint32_t(r.data.size()) + 3) & ~3u;
    }

    ByteWriter out;
    // Gives an entry's first word: the number itself, or the string's offset with the high bit
    // set.
    auto key = [&](const ResourceKey& k) {
        if (const auto* number = std::get_if<uint16_t>(&k)) return uint32_t{*number};
        return strings.at(std::get<std::string>(k)) | kHighBit;
    };
    // Counts string keys and numbers separately but leaves the entries in the given order. In
    // typicalImage's root "PIPL" stands between 6 and 5, so a reader has to tell the kinds apart
    // by the high bit, not by position.
    auto header = [&](const auto& entries) {
        size_t named = std::count_if(entries.begin(), entries.end(),
                                     [](const auto& e) { return e.first.index() == 1; });
        out.u32(0).u32(0).u16(0).u16(0).u16(uint16_t(named)).u16(uint16_t(entries.size() - named));
    };
    header(types);
    for (size_t t = 0; t < types.size(); ++t)
        out.u32(key(types[t].first)).u32(nameTables[t] | kHighBit);
    // Both counters run on across types, in step with the order in which the sizing pass placed
    // the tables. In typicalImage type 6 uses language table 0, "PIPL" table 1 and type 5 tables 2
    // and 3.
    size_t language = 0, leaf = 0;
    for (const auto& type : types) {
        header(type.second);
        size_t first = language;
        for (const auto& name : type.second)
            out.u32(key(name.first)).u32(languageTables[first++] | kHighBit);
        language = first;
    }
    for (const auto& type : types) {
        for (const auto& name : type.second) {
            out.u32(0).u32(0).u16(0).u16(0).u16(0).u16(uint16_t(name.second.size()));
            for (const Resource* r : name.second) {
                // No high bit here, as the offset leads to a data entry. The third leaf of
                // typicalImage gets 248 + 16 * 2 = 280.
                out.u32(r->language).u32(dataEntries + uint32_t(16 * leaf++));
            }
        }
    }
    // The map iterates by text, with "ABOUT" before "PIPL", but offsets were given out by first
    // use. Sorting by offset makes the written strings land where the keys point.
    std::vector<std::pair<uint32_t, std::string>> byOffset;
    for (const auto& [text, offset] : strings) byOffset.emplace_back(offset, text);
    std::sort(byOffset.begin(), byOffset.end());
    for (const auto& [offset, text] : byOffset) out.u16(uint16_t(text.size())).utf16(text, false);
    out.align(4);
    // Data entries in the order the language tables name them.
    std::vector<const Resource*> leaves;
    for (const auto& type : types)
        for (const auto& name : type.second)
            for (const Resource* r : name.second) leaves.push_back(r);
    for (const Resource* r : leaves) {
        // Tree order and input order differ when resources of one type are not adjacent, so the
        // position is taken from the pointer.
        size_t index = size_t(r - resources.data());
        // Unlike the offsets in the tables, this is an address in the loaded image: the first data
        // of typicalImage lies at 0x1000 + 328 = 0x1148.
        out.u32(kSectionRva + dataOffsets[index]).u32(uint32_t(r->data.size())).u32(0).u32(0);
    }
    for (const Resource& r : resources) out.raw(r.data).align(4);

    // The root's entries follow its 16-byte header. With an empty resource list there is no such
    // entry, although the offset is still set.
    layout.firstTypeEntry = 16;
    layout.firstNameTable = nameTables.empty() ? 0 : nameTables[0];
    layout.firstLanguageTable = languageTables.empty() ? 0 : languageTables[0];
    layout.firstDataEntry = dataEntries;
    layout.firstNameString = byOffset.empty() ? 0 : byOffset[0].first;
    return out.bytes();
}

// Writes the headers, then the section at kSectionFileOffset. Each padding loop fills up to a
// fixed position, so a field added before one must still fit in front of it.
std::vector<uint8_t> PeImage::build() {
    section = rawSection ? *rawSection : layTree(resources, layout);
    ByteWriter out;
    out.u8('M').u8('Z');
    while (out.size() < 0x3C) out.u8(0);
    out.u32(kPeOffset);
    out.u32(0x00004550);  // "PE\0\0"
    // 96 bytes of fields in PE32 or 112 in PE32+, plus 16 directories of 8 bytes each.
    const uint16_t optionalSize = pe32Plus ? 240 : 224;
    // The 0x2000 bit of the last value marks a DLL, which the isDll check relies on.
    out.u16(machine).u16(1).u32(0).u32(0).u32(0).u16(optionalSize).u16(0x2102);
    const size_t optional = out.size();
    out.u16(pe32Plus ? 0x20B : 0x10B);
    while (out.size() < optional + (pe32Plus ? 108 : 92)) out.u8(0);
    out.u32(16);  // data directories
    // Directory 2 is the resource directory, and its address and size span the whole section. The
    // others stay zero, meaning absent.
    for (uint32_t index = 0; index < 16; ++index) {
        if (index == 2) {
            out.u32(kSectionRva).u32(uint32_t(section.size()));
        } else {
            out.u32(0).u32(0);
        }
    }
    // Rounded up to a multiple of 512: typicalImage's 344 bytes of section take 512 in the file.
    const uint32_t rawSize = (uint32_t(section.size()) + 0x1FF) & ~0x1FFu;
    // The explicit length keeps the trailing zeros, which a plain literal would lose; the name
    // field is exactly 8 bytes.
    for (char c : std::string(".rsrc\0\0\0", 8)) out.u8(uint8_t(c));
    out.u32(uint32_t(section.size())).u32(kSectionRva).u32(rawSize).u32(kSectionFileOffset);
    out.u32(0).u32(0).u16(0).u16(0).u32(0x40000040);
    while (out.size() < kSectionFileOffset) out.u8(0);
    out.raw(section);
    while (out.size() < kSectionFileOffset + rawSize) out.u8(0);
    return out.bytes();
}

// Covers numbers and strings as type and as name, one name in two languages, an empty resource,
// and types out of order. The fault messages that mention type 6, name 1001 and language 1033
// depend on that resource staying first.
PeImage typicalImage() {
    PeImage image;
    image.resources = {
        {uint16_t{6}, uint16_t{1001}, 1033, {1, 2, 3, 4}},
        {std::string("PIPL"), uint16_t{16000}, 1033, {5, 6, 7}},
        {uint16_t{5}, uint16_t{16051}, 1031, {8}},
        {uint16_t{5}, uint16_t{16051}, 1033, {9, 10}},
        {uint16_t{5}, std::string("ABOUT"), 1033, {}},
    };
    return image;
}

// Writes the low byte first: 0x12345 becomes 45 23 01 00. The offset is not checked, so all four
// bytes must lie inside the vector.
void patchU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string listing(const ResourceFile& file) {
    std::string text;
    for (const Resource& r : file.all()) {
        text += keyText(r.type) + "/" + keyText(r.name) + "/" + std::to_string(r.language) + "=" +
                std::to_string(r.data.size()) + " ";
    }
    return text;
}

class PeLayouts : public testing::TestWithParam<bool> {};

TEST_P(PeLayouts, ReadsNumberedAndNamedResourcesOfEveryLanguage) {
    PeImage image = typicalImage();
    image.pe32Plus = GetParam();
    const PeFile file = parsePeFile(image.build(), "fixture.dll");
    EXPECT_EQ(file.machine, kPeMachineI386);
    EXPECT_EQ(file.pe32Plus, GetParam());
    EXPECT_TRUE(file.isDll);
    ASSERT_TRUE(file.hasResources);
    // In the listing's order: numbers before names, whatever order the directory had.
    EXPECT_EQ(listing(file.resources),
              "5/16051/1031=1 5/16051/1033=2 5/ABOUT/1033=0 6/1001/1033=4 PIPL/16000/1033=3 ");
    // The directory holds "PIPL", so this also shows that the lookup ignores case.
    const Resource* pipl = file.resources.find(std::string("PiPL"), uint16_t{16000});
    ASSERT_NE(pipl, nullptr);
    EXPECT_THAT(pipl->data, ElementsAre(5, 6, 7));
    // The same type and name exist in language 1033 with other data, so the third argument has to
    // select the entry.
    const Resource* german = file.resources.find(uint16_t{5}, uint16_t{16051}, 1031);
    ASSERT_NE(german, nullptr);
    EXPECT_THAT(german->data, ElementsAre(8));
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, PeLayouts, testing::Bool(),
                         [](const auto& info) { return info.param ? "Pe32Plus" : "Pe32"; });

TEST(PeFile, ReadsTheResourcesOfAFileOnDisk) {
    PeImage image = typicalImage();
    const TempFolder folder;
    const auto path = folder / "pe_on_disk.dll";
    const auto bytes = image.build();
    // The stream is a temporary, flushed and closed at the end of this statement, so the reads
    // below see the whole file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EQ(readPeResources(path.string()).all().size(), image.resources.size());
    // The host's own entry point tells the formats apart by their first bytes.
    EXPECT_EQ(readLibraryResources(path.string()).all().size(), image.resources.size());
}

// damage receives the image for its layout and section size, and the built bytes to change.
struct PeFault {
    const char* name;
    std::function<void(PeImage&, std::vector<uint8_t>&)> damage;
    const char* message;
};

void PrintTo(const PeFault& fault, std::ostream* out) {
    *out << fault.name;
}

// Turns a tree offset into a file offset: the first data entry of typicalImage, at 248, is found
// at 512 + 248 = 760.
size_t inSection(uint32_t offset) {
    return kSectionFileOffset + offset;
}

// The header offsets assume the PE32 form that typicalImage has. kPeOffset + 24 skips the
// signature and file header, 96 more reaches the directories and 16 more the resource directory.
// In PE32+ the directories start 16 bytes later.
const PeFault kPeFaults[] = {
    {"NoMzHeader", [](PeImage&, auto& b) { b[0] = 'X'; }, "fixture.dll: is not a Windows library"},
    {"CutBeforeTheHeaderPointer", [](PeImage&, auto& b) { b.resize(0x30); },
     "PE header pointer points past the end"},
    {"HeaderPointerPastTheEnd", [](PeImage&, auto& b) { patchU32(b, 0x3C, 0x7FFFFFF0); },
     "PE header points past the end"},
    {"NoPeSignature", [](PeImage&, auto& b) { b[kPeOffset] = 'N'; }, "has no PE signature"},
    {"UnknownOptionalHeader", [](PeImage&, auto& b) { b[kPeOffset + 24] = 0x77; },
     "unknown optional header magic"},
    {"SectionTableCut", [](PeImage&, auto& b) { b.resize(kPeOffset + 24 + 224 + 14); },
     "section header 0 address runs past the end"},
    {"ResourcesOutsideEverySection",
     [](PeImage&, auto& b) { patchU32(b, kPeOffset + 24 + 96 + 16, 0x9000); },
     "the resource directory (RVA 36864"},
    {"SectionDataCutShort",
     [](PeImage& image, auto& b) { b.resize(kSectionFileOffset + image.section.size() / 2); },
     "runs past the end of the file"},
    {"TypeIdBeyondSixteenBits",
     [](PeImage& image, auto& b) { patchU32(b, inSection(image.layout.firstTypeEntry), 0x12345); },
     "type entry has a bad id 74565"},
    {"TypePointsAtData",
     [](PeImage& image, auto& b) { patchU32(b, inSection(image.layout.firstTypeEntry + 4), 0); },
     "type 6 points at data, not at a table"},
    {"LanguagePointsAtATable",
     [](PeImage& image, auto& b) {
         // 16 bytes of table header, then 4 to reach the second word of the first entry.
         patchU32(b, inSection(image.layout.firstLanguageTable + 20), kHighBit);
     },
     "type 6 name 1001 language 1033 points at a table, not at data"},
    {"NameStringPastTheDirectory",
     [](PeImage& image, auto& b) {
         // A string key whose text would lie far past the directory.
         patchU32(b, inSection(image.layout.firstTypeEntry), kHighBit | 0xFFFF0);
     },
     "type entry name points past the end"},
    {"NameLengthPastTheDirectory",
     [](PeImage& image, auto& b) {
         // Both bytes of the length become 0xFF, claiming 65535 characters, or 131070 bytes, in a
         // section of 344.
         b[inSection(image.layout.firstNameString)] = 0xFF;
         b[inSection(image.layout.firstNameString) + 1] = 0xFF;
     },
     "name runs past the end"},
    {"DataOutsideEverySection",
     [](PeImage& image, auto& b) { patchU32(b, inSection(image.layout.firstDataEntry), 0x50); },
     "lies in no section's file data"},
    {"DataLongerThanItsSection",
     [](PeImage& image, auto& b) {
         // The address stays valid and just the size is wrong, so the end of the data has to be
         // checked as well as its start.
         patchU32(b, inSection(image.layout.firstDataEntry + 4), 0x10000);
     },
     "lies in no section's file data"},
};

class PeFaults : public testing::TestWithParam<PeFault> {};

TEST_P(PeFaults, EndInAResourceErrorThatNamesTheFault) {
    PeImage image = typicalImage();
    // Must come before the damage, which reads the layout that build() fills in.
    auto bytes = image.build();
    GetParam().damage(image, bytes);
    EXPECT_THAT([&] { parsePeFile(bytes, "fixture.dll"); },
                throwsResourceError(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Damage, PeFaults, testing::ValuesIn(kPeFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeFile, SharedTablesThatReachMoreResourcesThanTheDirectoryHoldsAreRefused) {
    // Three tables of 20 entries, each entry pointing at the next level's one table: 544 bytes
    // that would list 8000 resources, and billions with larger tables.
    constexpr uint32_t kEntries = 20;
    // 176 bytes, so three tables and one 16-byte data entry make the 544 bytes that the expected
    // message names.
    constexpr uint32_t kTable = 16 + 8 * kEntries;
    ByteWriter section;
    for (uint32_t level = 0; level < 3; ++level) {
        section.u32(0).u32(0).u16(0).u16(0).u16(0).u16(uint16_t(kEntries));
        for (uint32_t entry = 0; entry < kEntries; ++entry) {
            // The same for all 20 entries of a level: 176, then 352, then 528, where the data
            // entry lies. This gives 20 * 20 * 20 paths to one entry.
            const uint32_t next = (level + 1) * kTable;
            section.u32(entry + 1).u32(level < 2 ? next | kHighBit : next);
        }
    }
    section.u32(kSectionRva).u32(0).u32(0).u32(0);  // the one data entry
    PeImage image;
    image.rawSection = section.bytes();
    EXPECT_THAT([&] { parsePeFile(image.build(), "fixture.dll"); },
                throwsResourceError("reaches more resources than its 544 bytes can hold"));
}

TEST(PeFile, FileWithoutResourceDirectoryHasNoResources) {
    PeImage image = typicalImage();
    auto bytes = image.build();
    // Clears the address but leaves the size, so a zero address alone must count as having no
    // directory. parsePeFile accepts that, while readPeResources treats it as an error.
    patchU32(bytes, kPeOffset + 24 + 96 + 16, 0);
    const PeFile file = parsePeFile(bytes, "fixture.dll");
    EXPECT_FALSE(file.hasResources);
    const TempFolder folder;
    const auto path = folder / "pe_without_resources.dll";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_THAT([&] { readPeResources(path.string()); },
                throwsResourceError("has no resource directory"));
}

}  // namespace
}  // namespace nql::res::test
