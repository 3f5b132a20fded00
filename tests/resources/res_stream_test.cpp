// The .res stream: entries, keys, languages, and the faults a damaged stream can have.
#include <functional>
#include <map>

#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

using testing::ElementsAre;

// Builds small .res streams in memory and checks what ResourceFile makes of them: parsed entries,
// lookup by key and language, string table text, and the error for a damaged stream. Entries laid
// out by entry are joined by stream and go to ResourceFile::parse; the string table tests pass a
// stringBlock as an entry's data. Most damaged streams start intact and are then patched or cut,
// so their offsets depend on the layout entry produces. The constant is the size of the empty
// entry that stream puts first: 8 bytes of sizes, 8 of keys and 16 of fixed fields, so entry 1
// starts at offset 32.
constexpr size_t kLeadingEntrySize = 32;

// A number key takes 4 bytes, the marker 0xFFFF and then the value; a string key is its UTF-16
// units and a terminator. The marker tells the two apart, so the name "5" and the number 5 give
// different bytes.
void writeKey(ByteWriter& out, const ResourceKey& key) {
    if (const auto* number = std::get_if<uint16_t>(&key)) {
        out.u16(0xFFFF).u16(*number);
    } else {
        out.utf16(std::get<std::string>(key));
    }
}

// One entry laid out as the compilers lay it out, padding included.
std::vector<uint8_t> entry(const ResourceKey& type, const ResourceKey& name, uint16_t language,
                           const std::vector<uint8_t>& data) {
    ByteWriter keys;
    writeKey(keys, type);
    writeKey(keys, name);
    // The keys start at offset 8 of the entry, a multiple of 4, so padding them on their own gives
    // the same result as padding the whole entry.
    keys.align(4);
    ByteWriter out;
    // The header size counts the two size fields, the padded keys and the 16 bytes of fixed
    // fields. The data size leaves out the padding after the data, so a reader must round up to
    // reach the next entry.
    out.u32(static_cast<uint32_t>(data.size())).u32(static_cast<uint32_t>(8 + keys.size() + 16));
    out.raw(keys.bytes()).u32(0).u16(0x30).u16(language).u32(0).u32(0);
    return out.raw(data).align(4).bytes();
}

// A stream as the compilers begin it: the empty entry, then the given entries.
std::vector<uint8_t> stream(std::initializer_list<std::vector<uint8_t>> entries) {
    ByteWriter out;
    out.raw(entry(uint16_t{0}, uint16_t{0}, 0, {}));
    for (const auto& e : entries) out.raw(e);
    return out.bytes();
}

// Writes the value in little-endian order over four existing bytes. The offset is not checked, so
// offset + 4 must not exceed the size. An entry's data size sits at its start and its header size
// 4 bytes further on.
void patchU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ResStream, ReadsEntriesWithNumberAndStringKeys) {
    // Three data bytes are followed by one of padding, so the second entry reads correctly only if
    // the parser skips that byte, and the data must come back without it.
    auto bytes = stream({entry(uint16_t{5}, uint16_t{16051}, 1033, {1, 2, 3}),
                         entry(std::string("PIPL"), std::string("ABOUT"), 1031, {4, 5, 6, 7, 8})});
    ResourceFile file = ResourceFile::parse(bytes);
    ASSERT_EQ(file.all().size(), 2u);  // the leading empty entry is no resource
    const Resource& dialog = file.all()[0];
    EXPECT_EQ(dialog.type, ResourceKey(uint16_t{5}));
    EXPECT_EQ(dialog.name, ResourceKey(uint16_t{16051}));
    EXPECT_EQ(dialog.language, 1033);
    EXPECT_THAT(dialog.data, ElementsAre(1, 2, 3));
    const Resource& named = file.all()[1];
    EXPECT_EQ(named.type, ResourceKey(std::string("PIPL")));
    EXPECT_EQ(named.name, ResourceKey(std::string("ABOUT")));
    EXPECT_EQ(named.language, 1031);
    EXPECT_THAT(named.data, ElementsAre(4, 5, 6, 7, 8));
}

TEST(ResStream, LastEntryMayLackItsPadding) {
    auto bytes = stream({entry(uint16_t{10}, uint16_t{1}, 1033, {9, 9, 9})});
    // The entry ends in three data bytes and one padding byte, so this drops padding alone; a
    // second pop_back would cut into the data.
    bytes.pop_back();
    ResourceFile file = ResourceFile::parse(bytes);
    ASSERT_EQ(file.all().size(), 1u);
    EXPECT_THAT(file.all()[0].data, ElementsAre(9, 9, 9));
}

TEST(ResStream, FindIgnoresCaseOfNamesAndPrefersTheLanguage) {
    ResourceFile file = ResourceFile::parse(stream({
        entry(std::string("PIPL"), uint16_t{16000}, 1031, {1}),
        entry(std::string("PIPL"), uint16_t{16000}, 1033, {2}),
        entry(uint16_t{5}, uint16_t{7}, 1031, {3}),
    }));
    // A null result becomes an empty vector, so a failed lookup shows up as a mismatch instead of
    // a null dereference.
    auto dataOf = [](const Resource* r) { return r ? r->data : std::vector<uint8_t>{}; };
    // With no language given, the 1033 entry wins although the 1031 entry comes first in the
    // stream.
    EXPECT_THAT(dataOf(file.find(std::string("PiPL"), uint16_t{16000})), ElementsAre(2));
    EXPECT_THAT(dataOf(file.find(std::string("pipl"), uint16_t{16000}, 1031)), ElementsAre(1));
    // No English entry: any language will do.
    EXPECT_THAT(dataOf(file.find(uint16_t{5}, uint16_t{7})), ElementsAre(3));
    // A name spelled "5" is not the number 5.
    EXPECT_EQ(file.find(std::string("5"), uint16_t{7}), nullptr);
    EXPECT_EQ(file.find(uint16_t{5}, uint16_t{8}), nullptr);
}

struct StreamFault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message;
};

// GoogleTest finds this by its name and prints the fault's name in messages instead of a dump of
// the struct's bytes.
void PrintTo(const StreamFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The intact stream has 72 bytes: the leading entry, a 32-byte header at offset 32 and eight data
// bytes at offset 64. That is why the expected messages speak of 40 bytes remaining for the header
// and 8 for the data.
std::vector<uint8_t> withOneEntry(std::function<void(std::vector<uint8_t>&)> damage,
                                  std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8}) {
    auto bytes = stream({entry(uint16_t{6}, uint16_t{1001}, 1033, data)});
    damage(bytes);
    return bytes;
}

// The messages are matched as substrings, so some leave out the offset. In HugeDataSize,
// 0xFFFFFFF0 added to the data offset 64 would wrap to 48 in 32-bit arithmetic and seem to fit.
const StreamFault kStreamFaults[] = {
    {"SizesCutShort",
     [] {
         auto bytes = stream({});
         bytes.resize(bytes.size() + 6);
         return bytes;
     },
     "resource entry 1 runs past the end of the stream: its sizes need 8 bytes, 6 remain "
     "(offset 32)"},
    {"HeaderSizeBelowTheSmallestHeader",
     [] { return withOneEntry([](auto& b) { patchU32(b, kLeadingEntrySize + 4, 16); }); },
     "resource entry 1 has a bad header size 16 (offset 32)"},
    {"HeaderSizeNotAligned",
     [] { return withOneEntry([](auto& b) { patchU32(b, kLeadingEntrySize + 4, 34); }); },
     "resource entry 1 has a bad header size 34"},
    {"HeaderSizeLargerThanItsFields",
     [] { return withOneEntry([](auto& b) { patchU32(b, kLeadingEntrySize + 4, 36); }); },
     "resource entry 1 has a bad header size 36: its fields take 32 bytes (offset 32)"},
    {"HeaderPastTheEnd",
     [] { return withOneEntry([](auto& b) { patchU32(b, kLeadingEntrySize + 4, 400); }); },
     "resource entry 1 runs past the end of the stream: its header needs 400 bytes, 40 remain"},
    {"NameNotTerminatedInsideTheHeader",
     [] {
         auto bytes = stream({entry(uint16_t{6}, std::string("ABCDEFGHIJKL"), 1033, {})});
         // The header really takes 56 bytes. Cut to 32, it leaves 20 bytes for the name at its
         // offset 12, room for ten of the twelve letters and no terminator.
         patchU32(bytes, kLeadingEntrySize + 4, 32);
         return bytes;
     },
     "resource entry 1 header: name is not terminated"},
    {"DataPastTheEnd",
     [] { return withOneEntry([](auto& b) { patchU32(b, kLeadingEntrySize, 100); }); },
     "resource entry 1 runs past the end of the stream: its data needs 100 bytes, 8 remain "
     "(offset 32)"},
    {"HugeDataSize",
     [] { return withOneEntry([](auto& b) { patchU32(b, kLeadingEntrySize, 0xFFFFFFF0); }); },
     "its data needs 4294967280 bytes"},
    {"SecondEntryCutShort",
     [] {
         auto bytes = stream({entry(uint16_t{6}, uint16_t{1}, 1033, {1, 2, 3, 4}),
                              entry(uint16_t{6}, uint16_t{2}, 1033, {1, 2, 3, 4})});
         // The second entry starts at 32 + 36 = 68 and ends in four data bytes with no padding, so
         // removing three leaves one.
         bytes.resize(bytes.size() - 3);
         return bytes;
     },
     "resource entry 2 runs past the end of the stream: its data needs 4 bytes, 1 remain "
     "(offset 68)"},
};

class ResStreamFault : public testing::TestWithParam<StreamFault> {};

TEST_P(ResStreamFault, IsReportedWithEntryAndOffset) {
    auto bytes = GetParam().make();
    EXPECT_THAT([&] { ResourceFile::parse(bytes); }, throwsResourceError(GetParam().message));
}

// The fault names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, ResStreamFault, testing::ValuesIn(kStreamFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A string block with the given UTF-16 units for some of its 16 entries.
std::vector<uint8_t> stringBlock(const std::map<int, std::vector<uint16_t>>& strings,
                                 int entries = 16) {
    ByteWriter out;
    // Entries are found by position, so a missing one still writes a zero length to keep the later
    // ones in place. A smaller count gives a block that ends early, and map keys at or above the
    // count are dropped.
    for (int i = 0; i < entries; ++i) {
        auto found = strings.find(i);
        if (found == strings.end()) {
            out.u16(0);
            continue;
        }
        out.u16(static_cast<uint16_t>(found->second.size()));
        for (uint16_t unit : found->second) out.u16(unit);
    }
    return out.bytes();
}

// Widens each character to one unit, which is right for ASCII alone; other text is spelled out as
// units in the tests.
std::vector<uint16_t> units(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST(StringTable, FindsEachEntryOfItsBlockAsUtf8) {
    // Block 1001 holds ids 16000 to 16015.
    ResourceFile file = ResourceFile::parse(
        stream({entry(uint16_t{kTypeString}, uint16_t{1001}, 1033,
                      stringBlock({{0, units("first")},
                                   {3, {'c', 'a', 'f', 0x00E9, ' ', 0xD83D, 0xDE00}},
                                   {4, {'x', 0xD800, 'y'}},
                                   {15, units("last")}}))}));
    // An id's block is id / 16 + 1 and its entry id % 16: 16003 gives block 1001, entry 3, while
    // 15999 falls in block 1000.
    const std::pair<uint16_t, std::optional<std::string>> cases[] = {
        {16000, "first"},          {16003, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {16004, "x\xEF\xBF\xBDy"},                         // an unpaired surrogate becomes U+FFFD
        {16007, std::nullopt},                             // empty entries count as absent
        {16015, "last"},           {16016, std::nullopt},  // block 1002 does not exist
        {15999, std::nullopt},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(file.string(id), text) << id;
}

TEST(StringTable, UsesAnotherLanguageWhenThereIsNoEnglishBlock) {
    ResourceFile file = ResourceFile::parse(stream(
        {entry(uint16_t{kTypeString}, uint16_t{1}, 1031, stringBlock({{2, units("zwei")}}))}));
    EXPECT_EQ(file.string(2), "zwei");
}

TEST(StringTable, ShortBlockIsAnError) {
    ResourceFile file = ResourceFile::parse(stream(
        {entry(uint16_t{kTypeString}, uint16_t{1001}, 1033, stringBlock({{1, units("a")}}, 5))}));
    // Five entries cover 16000 to 16004. A string before the end is still readable, and the error
    // appears when the walk towards 16010 needs the length of 16005.
    EXPECT_EQ(file.string(16001), "a");
    EXPECT_THAT(
        [&] { file.string(16010); },
        throwsResourceError("string table block 1001: string 16005 length runs past the end"));
}

TEST(StringTable, EntryLongerThanItsBlockIsAnError) {
    auto block = stringBlock({{0, units("abc")}});
    // This is the low byte of entry 0's length and the high byte is already 0. The block has 38
    // bytes, far fewer than the 400 that 200 units need.
    block[0] = 200;  // claims 200 units
    ResourceFile file =
        ResourceFile::parse(stream({entry(uint16_t{kTypeString}, uint16_t{1001}, 1033, block)}));
    EXPECT_THAT([&] { file.string(16000); },
                throwsResourceError("string table block 1001: string 16000 runs past the end"));
}

}  // namespace
}  // namespace nql::res::test
