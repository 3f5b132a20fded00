// The resources compiled into the two built plug-ins, read back from the library files as the
// host reads them.
#include <array>

#include "host/runtime/resources/dialog_template.h"
#include "host/runtime/resources/pipl.h"
#include "host/runtime/resources/version_info.h"
#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Holds the expected contents of both plug-ins as plain tables and compares them with what the
// resource readers return. The fixture runs for each pair of plug-in and build: SetUp loads that
// library's resources into resources_, and the tests look up one resource, parse it and compare it
// field by field. Values that differ between the plug-ins come from the Plugin parameter, while
// shared ones stand in the tests themselves. A change to a plug-in's resource script therefore has
// to be matched here.
struct Rect {
    int x, y, width, height;
};

// What differs between the two plug-ins. The about box fields describe its frame, its OK button
// and its seven text lines, which share one x and have a y each.
struct Plugin {
    const char* file;
    const char* name;  // the product name in the version block
    const char* category;
    const char* title;
    const char* comments;
    const char* aboutTitle;
    Rect aboutSize;
    Rect aboutOk;
    int aboutLineX;
    std::array<int, 7> aboutLineY;
    const char* versionLine;
    const char* mainTitle;
    Rect mainSize;
};

const Plugin kWeftblend{"QP27_Weftblend.aip",
                        "Weftblend",
                        "NQL <Create>",
                        "Weftblend...",
                        "Blend two line gradients / blend modes for textures / designs",
                        "Weftblend Plugin About",
                        {0, 0, 271, 127},
                        {113, 106, 45, 14},
                        21,
                        {9, 22, 35, 48, 61, 74, 86},
                        "Version Number: (Vol 3) .2.5",
                        "Weftblend (Requires gradient pre-selected)",
                        {0, 0, 195, 334}};

const Plugin kRampcraft{"QP27_Rampcraft.aip",
                        "Rampcraft",
                        "NQL <Paths>",
                        "Rampcraft...",
                        "Rewrite the gradient fills of selected paths through stop effects",
                        "Rampcraft Plugin About",
                        {0, 0, 265, 127},
                        {95, 105, 45, 14},
                        10,
                        {7, 20, 33, 46, 58, 71, 84},
                        "Version Number: (vol 3) .2.5",
                        "Rampcraft Plugin",
                        {0, 0, 232, 151}};

void PrintTo(const Plugin& plugin, std::ostream* out) {
    *out << plugin.file;
}

// The Linux build's ELF libraries and the Windows build's DLLs carry the same resources.
enum class Build { Linux, Windows };

// The build is a parameter too, so one set of expectations holds for both library formats.
class PluginResources : public testing::TestWithParam<std::tuple<Plugin, Build>> {
  protected:
    // Runs before each test, so every test reads the library afresh.
    void SetUp() override {
        const auto& [plugin, build] = GetParam();
        if (build == Build::Linux) {
            resources_ = loadPluginResources(plugin.file);
            return;
        }
        const auto path = windowsPluginPath(plugin.file);
        // A skip in SetUp also keeps the test body from running, so a missing Windows build is
        // shown as skipped and not as failed.
        if (!std::filesystem::exists(path)) GTEST_SKIP() << windowsBuildMissing(path);
        resources_ = readLibraryResources(path.string());
    }
    const Plugin& plugin() const { return std::get<Plugin>(GetParam()); }

    // Fetches and parses the dialog anew on each call. The result is returned by value, so a test
    // can keep it.
    DialogTemplate dialog(uint16_t id) const {
        return parseDialogTemplate(requireResource(resources_, kTypeDialog, id).data);
    }

    // Filled by SetUp. Tests hold references into it, so it must stay unchanged while they run.
    ResourceFile resources_;
};

// Non-fatal checks, so one run reports every side that is off.
void expectRect(const DialogControl& control, Rect r) {
    EXPECT_EQ(control.x, r.x) << "control " << control.id;
    EXPECT_EQ(control.y, r.y) << "control " << control.id;
    EXPECT_EQ(control.width, r.width) << "control " << control.id;
    EXPECT_EQ(control.height, r.height) << "control " << control.id;
}

// Also pins the font, which the error, about and main dialogs of both plug-ins share.
void expectFrame(const DialogTemplate& dialog, Rect r) {
    EXPECT_EQ(dialog.x, r.x);
    EXPECT_EQ(dialog.y, r.y);
    EXPECT_EQ(dialog.width, r.width);
    EXPECT_EQ(dialog.height, r.height);
    EXPECT_EQ(dialog.fontName, "MS Sans Serif");
    EXPECT_EQ(dialog.fontSize, 8);
}

TEST_P(PluginResources, PropertyListHasTheExactBytesAndNamesTheEntryPoint) {
    // Codes are stored as little-endian integers: 'ADBE' lands as "EBDA".
    const std::vector<uint8_t> expected = {
        1,   0,   0,   0,   0,   0,   3,   0,   0,   0,                       // header
        'E', 'B', 'D', 'A', 'd', 'n', 'i', 'k', 0,   0,   0, 0, 4,  0, 0, 0,  // kind
        'A', 'E', 'P', 'S',                                                   //
        'E', 'B', 'D', 'A', 's', 'r', 'v', 'i', 0,   0,   0, 0, 4,  0, 0, 0,  // ivrs
        2,   0,   0,   0,                                                     //
        'E', 'B', 'D', 'A', '6', '8', 'x', 'w', 0,   0,   0, 0, 12, 0, 0, 0,  // wx86
        'P', 'l', 'u', 'g', 'i', 'n', 'M', 'a', 'i', 'n', 0, 0};
    // The compiler upper-cases the type name; the lookup ignores case.
    const Resource& resource = requireResource(resources_, std::string("PiPL"), uint16_t{16000});
    // Compares the whole resource, including the lengths and the zero padding of the name, which a
    // comparison of parsed values would miss. The parse below then shows that these same bytes
    // yield the three values.
    EXPECT_EQ(resource.data, expected);
    EXPECT_EQ(resource.language, kLanguageEnglishUs);

    Pipl pipl = parsePipl(resource.data);
    EXPECT_EQ(fourCharText(pipl.kind), "SPEA");
    EXPECT_EQ(pipl.interfaceVersion, 2);
    EXPECT_EQ(pipl.entryName, "PluginMain");
}

TEST_P(PluginResources, FilterStringListHoldsCategoryAndTitle) {
    // this-> is needed because the new variable hides the method of the same name, even in its own
    // initialiser.
    const Plugin& plugin = this->plugin();
    const std::pair<uint16_t, std::string> entries[] = {
        {16000, "<First Mac index is 1>"},
        {16001, plugin.category},
        {16002, plugin.title},
    };
    for (const auto& [id, text] : entries) EXPECT_EQ(resources_.string(id), text) << id;
    // String resources are stored in blocks of 16, and 16000 to 16015 share one. The block exists,
    // so this checks that an unused slot reads as no string, not as an empty one.
    EXPECT_EQ(resources_.string(16003), std::nullopt);
}

TEST_P(PluginResources, ErrorStringListPairsCodesWithMessages) {
    const std::string noMemory =
        "The filter cannot complete because there isn't enough memory (RAM) available.";
    // After the heading at 16050, each odd id holds a code and the next even id its message, as
    // with 16055 and 16056. An inserted string would shift the pairs.
    const std::pair<uint16_t, std::string> entries[] = {
        {16050, "<Mac strings begin at index 1>"},
        {16051, "-108"},
        {16052, noMemory},
        {16053, "271"},
        {16054, noMemory},
        {16055, "SEGM"},
        {16056, "The filter cannot complete because a layer is locked or invisible."},
        {16057, "NESS"},
        {16058, "The filter cannot complete because a path has too many anchor points."},
        {16059, "!sel"},
        {16060, "The selection is not valid for this filter."},
        {16061, "<Others>"},
        {16062, "The filter cannot complete because of an unknown error."},
    };
    for (const auto& [id, text] : entries) EXPECT_EQ(resources_.string(id), text) << id;
    // The last slot of the block 16048 to 16063, which also holds the strings above, so the block
    // is there and the slot is unused.
    EXPECT_EQ(resources_.string(16063), std::nullopt);
}

TEST_P(PluginResources, ErrorDialogHasItsFourItems) {
    DialogTemplate error = dialog(16051);
    EXPECT_EQ(error.title, "Plug-in Error");
    expectFrame(error, {0, 0, 185, 92});

    struct Item {
        int id;
        ControlKind kind;
        Rect rect;
        const char* text;
    };
    // In the order of the template, since the loop compares by position; a reordered control fails
    // even if nothing else changed.
    const Item items[] = {
        {1, ControlKind::DefaultPushButton, {127, 65, 50, 14}, "OK"},
        {2, ControlKind::StaticText, {43, 12, 126, 28}, "Message"},
        {3, ControlKind::StaticText, {13, 66, 30, 8}, "Code"},
        {4, ControlKind::Frame, {10, 10, 18, 20}, ""},
    };
    // Fatal on purpose: the loop indexes controls by the length of items and would read past the
    // end of a shorter list.
    ASSERT_EQ(error.controls.size(), std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        const DialogControl& control = error.controls[i];
        EXPECT_EQ(control.id, items[i].id);
        EXPECT_EQ(control.kind, items[i].kind) << "control " << control.id;
        EXPECT_EQ(control.text, items[i].text) << "control " << control.id;
        expectRect(control, items[i].rect);
    }
}

TEST_P(PluginResources, AboutBoxHasOkAndSevenLines) {
    const Plugin& plugin = this->plugin();
    DialogTemplate about = dialog(16050);
    EXPECT_EQ(about.title, plugin.aboutTitle);
    expectFrame(about, plugin.aboutSize);

    // One button and seven lines. Fatal, because the fixed indexes below depend on it.
    ASSERT_EQ(about.controls.size(), 8u);
    const DialogControl& ok = about.controls[0];
    EXPECT_EQ(ok.id, 1);
    // A plain push button here, while the OK button of the error dialog is the default one.
    EXPECT_EQ(ok.kind, ControlKind::PushButton);
    EXPECT_EQ(ok.text, "&OK");
    expectRect(ok, plugin.aboutOk);

    for (size_t line = 0; line < 7; ++line) {
        // Control 0 is the button, so text line n of the box is controls[n]; the loop counts from
        // 0 and adds 1.
        const DialogControl& text = about.controls[line + 1];
        EXPECT_EQ(text.kind, ControlKind::StaticText) << "line " << line + 1;
        EXPECT_EQ(text.x, plugin.aboutLineX) << "line " << line + 1;
        EXPECT_EQ(text.y, plugin.aboutLineY[line]) << "line " << line + 1;
        // Lines 1, 2 and 5 to 7 are settings of the build; none may be left empty.
        EXPECT_FALSE(text.text.empty()) << "line " << line + 1;
    }
    EXPECT_EQ(about.controls[3].text, plugin.versionLine);
    EXPECT_EQ(about.controls[4].text, "Release Date: August 2006");
}

TEST_P(PluginResources, MainDialogIsAnEmptyFrame) {
    const Plugin& plugin = this->plugin();
    DialogTemplate main = dialog(16100);
    EXPECT_EQ(main.title, plugin.mainTitle);
    expectFrame(main, plugin.mainSize);
    // The template holds just the frame, with its title, size and font.
    EXPECT_THAT(main.controls, IsEmpty());
}

TEST_P(PluginResources, VersionBlockNamesThePlugin) {
    const Plugin& plugin = this->plugin();
    VersionInfo version =
        parseVersionInfo(requireResource(resources_, kTypeVersion, uint16_t{1}).data);
    EXPECT_THAT(version.fileVersion, ElementsAre(1, 0, 0, 1));
    EXPECT_THAT(version.productVersion, ElementsAre(1, 0, 0, 1));
    // The table's name is the language and the code page in hexadecimal: 0409 and 04B0, which is
    // 1200. The translation entry has to give the same pair.
    EXPECT_EQ(version.stringTable, "040904B0");
    EXPECT_THAT(version.translations, ElementsAre(Pair(0x409, 1200)));

    const std::pair<std::string, std::string> values[] = {
        {"FileVersion", "3, 2, 5, 0"},    {"ProductVersion", "3, 2, 5, 0"},
        {"FileDescription", plugin.name}, {"ProductName", plugin.name},
        {"InternalName", plugin.name},    {"OriginalFilename", plugin.file},
        {"Comments", plugin.comments},
    };
    for (const auto& [key, text] : values) {
        // value() gives a null pointer for a missing key, so this check has to stop the test
        // before the next line dereferences it.
        ASSERT_NE(version.value(key), nullptr) << key;
        EXPECT_EQ(*version.value(key), text) << key;
    }
    // Build settings; the trademark text may be empty but the field is there.
    for (const char* key : {"CompanyName", "LegalCopyright", "LegalTrademarks"}) {
        EXPECT_NE(version.value(key), nullptr) << key;
    }
}

TEST_P(PluginResources, IconGroupListsTwoIconsThatArePresent) {
    // The group: reserved 0, type 1, count, then 14-byte entries ending in the icon's id.
    const Resource& group = requireResource(resources_, kTypeGroupIcon, uint16_t{16051});
    const auto& d = group.data;
    // Low byte first. The index is not checked, so the size checks must come before the reads they
    // cover.
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(d[at] | d[at + 1] << 8); };
    ASSERT_GE(d.size(), 6u);
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1);
    ASSERT_EQ(u16(4), 2);
    // 6 + 28 = 34 bytes exactly; this also keeps the loop's reads inside the data.
    ASSERT_EQ(d.size(), 6u + 2 * 14);
    std::vector<int> sizes;
    // Entries start at 6 and 20. The first byte is the icon's width and the id sits 12 bytes in,
    // at 18 and 32.
    for (size_t entry = 6; entry < d.size(); entry += 14) {
        sizes.push_back(d[entry]);
        // The group just refers to its icons by id, so the images have to be looked up as
        // resources of their own.
        EXPECT_NE(resources_.find(kTypeIcon, u16(entry + 12)), nullptr)
            << "icon " << u16(entry + 12);
    }
    EXPECT_THAT(sizes, ElementsAre(16, 32));
}

TEST_P(PluginResources, EveryResourceIsEnglishUs) {
    // Without this an empty file would pass, as the loop would have nothing to check.
    ASSERT_FALSE(resources_.all().empty());
    for (const Resource& resource : resources_.all()) {
        EXPECT_EQ(resource.language, kLanguageEnglishUs)
            << keyText(resource.type) << " " << keyText(resource.name);
    }
}

// Test names may hold only letters, digits and underscores and must be unique, so the plug-in's
// name is used rather than its file name, which has a dot. An example is "WeftblendLinux".
std::string caseName(const testing::TestParamInfo<std::tuple<Plugin, Build>>& info) {
    const Build build = std::get<Build>(info.param);
    return std::string(std::get<Plugin>(info.param).name) +
           (build == Build::Linux ? "Linux" : "Windows");
}

// Two plug-ins times two builds: each test above runs four times.
INSTANTIATE_TEST_SUITE_P(BothPluginsBothBuilds, PluginResources,
                         testing::Combine(testing::Values(kWeftblend, kRampcraft),
                                          testing::Values(Build::Linux, Build::Windows)),
                         caseName);

}  // namespace
}  // namespace nql::res::test
