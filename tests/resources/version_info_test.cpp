// The version block: the tree of nodes, the quirks compilers differ in, and damaged blocks.
#include <functional>

#include "host/runtime/resources/version_info.h"
#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Describes version blocks as trees of nodes, turns them into bytes and checks what
// parseVersionInfo reads from them or which error it throws. The helpers text, fixedInfo,
// translations and stringInfo make the nodes, and build lays them out recursively. A node's
// valueLength is stored apart from its value, so a test can make the two disagree; build writes it
// as given but works out the node's total length itself. Faults are therefore planted either in
// the tree before build or in the finished bytes after it.
struct Node {
    std::string key;
    uint16_t type = 0;  // 1 for text
    uint16_t valueLength = 0;
    std::vector<uint8_t> value;
    std::vector<Node> children;
};

// Lays a node out as compilers do: header, key, value and children each aligned to 4.
std::vector<uint8_t> build(const Node& node) {
    ByteWriter out;
    // The leading zero holds the place of the total length, which is known only once the children
    // are in.
    out.u16(0).u16(node.valueLength).u16(node.type).utf16(node.key).align(4).raw(node.value);
    // Padding goes in before a child and is not counted in the length of the one before it. A
    // child is built in a buffer of its own and placed at a multiple of 4, so its inner alignment
    // stays right.
    for (const Node& child : node.children) out.align(4).raw(build(child));
    auto bytes = out.bytes();
    // The length field has 16 bits, low byte first, so a node must stay below 65536 bytes.
    bytes[0] = static_cast<uint8_t>(bytes.size());
    bytes[1] = static_cast<uint8_t>(bytes.size() >> 8);
    return bytes;
}

Node text(const std::string& key, const std::string& value, bool lengthInBytes = false) {
    ByteWriter units;
    units.utf16(value);
    // The count includes the terminator: "3, 2, 5, 0" gives 11 characters, or 22 when the length
    // is in bytes. The value bytes are the same either way.
    auto characters = static_cast<uint16_t>(value.size() + 1);
    return {key,
            1,
            static_cast<uint16_t>(lengthInBytes ? 2 * characters : characters),
            units.bytes(),
            {}};
}

Node fixedInfo(std::vector<Node> children, uint32_t signature = 0xFEEF04BD) {
    ByteWriter fixed;
    fixed.u32(signature).u32(0x10000);
    // Each number packs two version parts, high half first, so the file version reads 1, 2, 3, 4
    // and the product version 5, 6, 7, 8. With the two fields before and seven after, that makes
    // 13 fields of 4 bytes, 52 in all.
    fixed.u32(0x00010002).u32(0x00030004).u32(0x00050006).u32(0x00070008);
    for (int i = 0; i < 7; ++i) fixed.u32(0);  // mask, flags, system, type, subtype, date
    return {"VS_VERSION_INFO", 0, 52, fixed.bytes(), std::move(children)};
}

Node translations(std::vector<uint8_t> pairs) {
    // Taken before pairs is moved from, since the size would be unreliable afterwards. This value
    // is binary, so its length is in bytes.
    auto length = static_cast<uint16_t>(pairs.size());
    return {"VarFileInfo", 1, 0, {}, {{"Translation", 0, length, std::move(pairs), {}}}};
}

Node stringInfo(std::vector<Node> tables) {
    return {"StringFileInfo", 1, 0, {}, std::move(tables)};
}

// Holds two string tables, of which the first is expected to be read, and an unknown node between
// the known ones that must be passed over.
std::vector<uint8_t> typicalBlock() {
    return build(fixedInfo({
        stringInfo({{"040904B0",
                     1,
                     0,
                     {},
                     {text("Comments", "A filter"),
                      text("FileVersion", "3, 2, 5, 0", true),
                      {"LegalTrademarks", 1, 0, {}, {}}}},
                    {"040704B0", 1, 0, {}, {text("Comments", "Ein Filter")}}}),
        {"SomethingElse", 0, 0, {}, {}},
        translations(ByteWriter().u16(0x409).u16(1200).u16(0x407).u16(1252).bytes()),
    }));
}

TEST(VersionInfo, ReadsNumbersFirstStringTableAndTranslations) {
    VersionInfo info = parseVersionInfo(typicalBlock());
    EXPECT_THAT(info.fileVersion, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(info.productVersion, ElementsAre(5, 6, 7, 8));
    EXPECT_EQ(info.stringTable, "040904B0");
    // A length counted in bytes rather than characters reads the same; an empty value is "".
    EXPECT_THAT(info.strings,
                ElementsAre(Pair("Comments", "A filter"), Pair("FileVersion", "3, 2, 5, 0"),
                            Pair("LegalTrademarks", "")));
    EXPECT_THAT(info.translations, ElementsAre(Pair(0x409, 1200), Pair(0x407, 1252)));
    ASSERT_NE(info.value("FileVersion"), nullptr);
    EXPECT_EQ(*info.value("FileVersion"), "3, 2, 5, 0");
    // A key that is absent gives null, unlike LegalTrademarks, which is present with an empty
    // value.
    EXPECT_EQ(info.value("ProductName"), nullptr);
}

struct VersionFault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message;
};

void PrintTo(const VersionFault& fault, std::ostream* out) {
    *out << fault.name;
}

const VersionFault kVersionFaults[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; },
     "version block: root length runs past the end"},
    {"RootLongerThanTheBlock",
     [] {
         auto bytes = typicalBlock();
         // The root still states its old length, now 8 bytes more than the block holds.
         bytes.resize(bytes.size() - 8);
         return bytes;
     },
     "version block: root has a bad length"},
    {"NodeShorterThanItsHeader",
     [] {
         auto bytes = build(fixedInfo({translations(ByteWriter().u16(0x409).u16(1200).bytes())}));
         // A length of 4 cannot even cover the three 16-bit header fields, which take 6 bytes.
         bytes[92] = 4;  // the first child starts after the 40-byte root header and 52 bytes
         bytes[93] = 0;
         return bytes;
     },
     "version block: block 0 has a bad length 4 (68 bytes available) (offset 92)"},
    {"WrongRootKey",
     [] {
         Node root = fixedInfo({});
         root.key = "VS_VERSION";
         return build(root);
     },
     "version block: the root key is \"VS_VERSION\""},
    {"FixedInfoTooShort",
     [] {
         Node root = fixedInfo({});
         root.value.resize(20);
         // Shortened along with the value so that the node stays consistent and the size of 20 is
         // its one fault.
         root.valueLength = 20;
         return build(root);
     },
     "the fixed version information holds 20 bytes, not 52"},
    {"FixedInfoBadSignature", [] { return build(fixedInfo({}, 0x12345678)); },
     "the fixed version information has a bad signature"},
    {"KeyUnterminatedInsideItsNode",
     [] {
         // The string node gets a length of 10, which leaves 4 bytes after its 6-byte header: the
         // first two letters of "Comments" and no terminator.
         Node table{"040904B0", 1, 0, {}, {text("Comments", "x")}};
         auto bytes = build(fixedInfo({stringInfo({table})}));
         // The string node starts after the root (92), "StringFileInfo" (36) and table (24).
         bytes[92 + 36 + 24] = 10;
         return bytes;
     },
     "version block: string 0 key is not terminated"},
    {"TranslationNotInPairs",
     [] {
         return build(fixedInfo({translations(ByteWriter().u16(0x409).u16(1200).u16(1).bytes())}));
     },
     "the translation list of 6 bytes is not a list of language and code page pairs"},
    {"BinaryValuePastItsNode",
     [] {
         Node vars = translations(ByteWriter().u16(0x409).u16(1200).bytes());
         // The value itself keeps its 4 bytes, so build gives the node a correct total length
         // while the value claims 40.
         vars.children[0].valueLength = 40;
         return build(fixedInfo({vars}));
     },
     "version block: variable 0 value runs past the end (40 bytes needed, 4 left)"},
};

class VersionFaults : public testing::TestWithParam<VersionFault> {};

TEST_P(VersionFaults, AreReportedWithWhatAndWhere) {
    auto bytes = GetParam().make();
    EXPECT_THAT([&] { parseVersionInfo(bytes); }, throwsResourceError(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Faults, VersionFaults, testing::ValuesIn(kVersionFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::res::test
