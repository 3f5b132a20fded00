// Every reader must answer damaged bytes with a ResourceError: no crash, no other exception, no
// huge allocation. The real resources of the plug-ins, cut short or with bytes changed, are the
// inputs (run under the sanitizer build to catch reads out of bounds).
#include <functional>
#include <random>

#include "host/runtime/resources/dialog_template.h"
#include "host/runtime/resources/pipl.h"
#include "host/runtime/resources/version_info.h"
#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

using Parser = std::function<void(std::span<const uint8_t>)>;

struct RealResource {
    const char* name;
    ResourceKey type;
    uint16_t id;
    Parser parse;
};

void PrintTo(const RealResource& r, std::ostream* out) {
    *out << r.name;
}

const RealResource kRealResources[] = {
    {"PropertyList", std::string("PiPL"), 16000, [](auto b) { parsePipl(b); }},
    {"AboutDialog", kTypeDialog, 16050, [](auto b) { parseDialogTemplate(b); }},
    {"ErrorDialog", kTypeDialog, 16051, [](auto b) { parseDialogTemplate(b); }},
    {"MainDialog", kTypeDialog, 16100, [](auto b) { parseDialogTemplate(b); }},
    {"VersionBlock", kTypeVersion, 1, [](auto b) { parseVersionInfo(b); }},
};

// Runs the parser; true when it accepted the bytes, false when it threw a ResourceError. Any
// other exception fails the test.
bool accepts(const Parser& parse, std::span<const uint8_t> bytes) {
    try {
        parse(bytes);
        return true;
    } catch (const ResourceError&) {
        return false;
    }
}

class RealResourceDamage : public testing::TestWithParam<RealResource> {
  protected:
    std::vector<uint8_t> original() const {
        ResourceFile file = loadPluginResources("QP27_Weftblend.aip");
        return requireResource(file, GetParam().type, GetParam().id).data;
    }
};

TEST_P(RealResourceDamage, EveryShorterPrefixIsAnError) {
    auto bytes = original();
    ASSERT_TRUE(accepts(GetParam().parse, bytes));
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(accepts(GetParam().parse, std::span(bytes).first(length)))
            << "prefix of " << length << " bytes";
    }
}

TEST_P(RealResourceDamage, ChangedBytesAreAcceptedOrAnError) {
    auto bytes = original();
    std::mt19937 draws(20060801);  // fixed seed: the same damage on every run
    for (int round = 0; round < 3000; ++round) {
        auto damaged = bytes;
        int changes = 1 + static_cast<int>(draws() % 4);
        for (int c = 0; c < changes; ++c) {
            size_t at = draws() % damaged.size();
            // Lengths and counts are the likeliest to hurt: favour extreme values.
            const uint8_t values[] = {0x00, 0xFF, 0x7F, 0x80, static_cast<uint8_t>(draws())};
            damaged[at] = values[draws() % std::size(values)];
        }
        accepts(GetParam().parse, damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, RealResourceDamage, testing::ValuesIn(kRealResources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceStreamDamage, PrefixesHoldWholeEntriesOrAreAnError) {
    auto stream = readEmbeddedResources(pluginPath("QP27_Rampcraft.aip").string());
    const ResourceFile full = ResourceFile::parse(stream);
    for (size_t length = 0; length < stream.size(); ++length) {
        try {
            auto part = ResourceFile::parse(std::span(stream).first(length)).all();
            // A cut at the end of an entry (its padding aside) leaves whole entries only.
            ASSERT_LE(part.size(), full.all().size()) << length;
            for (const Resource& resource : part) {
                const Resource* whole = full.find(resource.type, resource.name, resource.language);
                ASSERT_NE(whole, nullptr) << "prefix " << length;
                EXPECT_EQ(resource.data, whole->data)
                    << "prefix " << length << ", " << keyText(resource.type) << " "
                    << keyText(resource.name);
            }
        } catch (const ResourceError&) {
        }
    }
}

TEST(ResourceStreamDamage, ChangedBytesAreAcceptedOrAnError) {
    auto stream = readEmbeddedResources(pluginPath("QP27_Rampcraft.aip").string());
    std::mt19937 draws(20060802);
    for (int round = 0; round < 3000; ++round) {
        auto damaged = stream;
        size_t at = draws() % damaged.size();
        damaged[at] = static_cast<uint8_t>(draws());
        try {
            ResourceFile file = ResourceFile::parse(damaged);
            // String lookups read the string blocks, which the stream parser leaves alone.
            for (uint16_t id = 16000; id < 16064; ++id) (void)file.string(id);
        } catch (const ResourceError&) {
        }
    }
}

}  // namespace
}  // namespace nql::res::test
