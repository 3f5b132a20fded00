// The plug-in property list: what the host accepts and how it reports a damaged one.
#include <functional>

#include "host/runtime/resources/pipl.h"
#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

// Assembles property lists byte by byte and hands them to parsePipl. The small helpers make single
// properties, theThree() gathers the ones the parser requires, and pipl() serialises them behind a
// header whose values a test may falsify. One test reads a sound list; the fault table supplies
// the rest, and each of its cases expects a message with the exact numbers, so a change to
// theThree() or to the layout shifts those offsets.
struct Property {
    std::string vendor = "ADBE";
    std::string key;
    std::vector<uint8_t> data;
};

Property word(const char* key, uint32_t value) {
    return {"ADBE", key, ByteWriter().u32(value).bytes()};
}
Property kindSpea() {
    return {"ADBE", "kind", ByteWriter().code("SPEA").bytes()};
}
// Fills up with zeros to padTo, and those zeros end the name: "PluginMain" has 10 letters and gets
// two. A text of 12 letters gets none, which the unterminated case uses; a longer one would be
// cut.
Property entryName(std::string_view text, size_t padTo = 12) {
    std::vector<uint8_t> data(text.begin(), text.end());
    data.resize(padTo, 0);
    return {"ADBE", "wx86", data};
}

// A list with the given header values and properties, each padded to 4 bytes.
std::vector<uint8_t> pipl(const std::vector<Property>& properties,
                          std::optional<uint32_t> count = {}, uint16_t format = 1,
                          uint32_t version = 0) {
    ByteWriter out;
    // A 10-byte header. The count is the real one unless the test gives another.
    out.u16(format).u32(version).u32(count.value_or(static_cast<uint32_t>(properties.size())));
    for (const auto& p : properties) {
        // The length excludes the padding, so 5 bytes of data are stored as 5 and followed by 3
        // zeros.
        out.code(p.vendor).code(p.key).u32(0).u32(static_cast<uint32_t>(p.data.size()));
        out.raw(p.data);
        for (size_t pad = p.data.size(); pad % 4; ++pad) out.u8(0);
    }
    return out.bytes();
}

// 78 bytes once serialised: 'kind' starts at offset 10, 'ivrs' at 30 and 'wx86' at 50.
std::vector<Property> theThree() {
    return {kindSpea(), word("ivrs", 2), entryName("PluginMain")};
}

TEST(Pipl, FindsTheThreePropertiesInAnyOrderAmongOthers) {
    auto bytes = pipl({{"ADBE", "cmpt", {1, 2, 3}},  // unpadded length 3: padding is skipped
                       entryName("Main", 5),
                       {"XXXX", "kind", ByteWriter().code("NOPE").bytes()},
                       word("ivrs", 7),
                       kindSpea()});
    Pipl list = parsePipl(bytes);
    // The 'kind' of vendor XXXX comes first in the list, so a match on the key alone would give
    // "NOPE".
    EXPECT_EQ(fourCharText(list.kind), "SPEA");
    EXPECT_EQ(list.interfaceVersion, 7);
    EXPECT_EQ(list.entryName, "Main");
    ASSERT_EQ(list.properties.size(), 5u);
    EXPECT_EQ(fourCharText(list.properties[0].key), "cmpt");
    // Three bytes, without the padding byte.
    EXPECT_EQ(list.properties[0].data, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(fourCharText(list.properties[2].vendor), "XXXX");
}

struct PiplFault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message;
};

void PrintTo(const PiplFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The text includes offsets and byte counts. With a count of 2, reading stops at 50 and leaves 78
// - 50 = 28 bytes over.
const PiplFault kPiplFaults[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; }, "PiPL: format word runs past the end"},
    {"UnknownFormatWord", [] { return pipl(theThree(), {}, 2); },
     "PiPL: unknown format word 2 (offset 0)"},
    {"UnknownVersion", [] { return pipl(theThree(), {}, 1, 1); },
     "PiPL: unknown version 1 (offset 2)"},
    {"CountTooHigh", [] { return pipl(theThree(), 4); },
     "PiPL: property 3 vendor runs past the end (4 bytes needed, 0 left) (offset 78)"},
    {"CountTooLow", [] { return pipl(theThree(), 2); },
     "PiPL: 28 bytes follow the last of 2 properties (offset 50)"},
    {"CountBeyondAnyLength", [] { return pipl(theThree(), 0xFFFFFFFF); },
     "PiPL: the count 4294967295 claims more properties than 68 bytes can hold"},
    {"PropertyRunsPastTheEnd",
     [] {
         auto bytes = pipl(theThree());
         // The length is the fourth word of the property header, 12 bytes in. Its low byte changes
         // from 12 to 40, while just 12 bytes remain from offset 66.
         bytes[50 + 12] = 40;  // the length of 'wx86'
         return bytes;
     },
     "PiPL: property 2 ('wx86') data runs past the end (40 bytes needed, 12 left) (offset 66)"},
    {"EntryNameMissing",
     [] {
         return pipl({kindSpea(), word("ivrs", 2)});
     },
     "PiPL: the property 'wx86' is missing"},
    {"KindFromAnotherVendor",
     [] {
         auto three = theThree();
         three[0].vendor = "XXXX";
         return pipl(three);
     },
     "PiPL: the property 'kind' is missing"},
    {"KindTooShort",
     [] {
         auto three = theThree();
         // Padding still brings the data to 4 bytes, so the stored length of 2 is what must be
         // noticed.
         three[0].data = {'S', 'P'};
         return pipl(three);
     },
     "PiPL: the property 'kind' holds 2 bytes, not a 32-bit value"},
    {"EntryNameUnterminated",
     [] {
         return pipl({kindSpea(), word("ivrs", 2), entryName("PluginMainXY")});
     },
     "PiPL: the entry name is not terminated"},
};

class PiplFaults : public testing::TestWithParam<PiplFault> {};

TEST_P(PiplFaults, AreReportedWithWhatAndWhere) {
    auto bytes = GetParam().make();
    EXPECT_THAT([&] { parsePipl(bytes); }, throwsResourceError(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Faults, PiplFaults, testing::ValuesIn(kPiplFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::res::test
