// The Windows build compiles the same resource scripts with windres. Compiled here with the
// settings the plug-ins were built with, they must give the very resources llvm-rc gave.
#include <filesystem>
#include <fstream>

#include "host/runtime/resources/dialog_template.h"
#include "host/runtime/resources/version_info.h"
#include "tests/resources/resource_test_support.h"
#include "tests/support/temp_folder.h"

namespace nql::res::test {
namespace {

namespace fs = std::filesystem;

// Recompiles a plug-in's resource script with windres and compares the result with the resources
// embedded in the built plug-in. The settings are first read back out of the plug-in and written
// as a header, so both compilations start from the same text. The test needs windres on the PATH,
// the scripts in the source tree and plug-ins that are already built.
constexpr const char* kWindres = "i686-w64-mingw32-windres";

fs::path scriptFolder() {
    // Three steps up from this source file lead to the project's root, so moving the file to
    // another depth breaks the path.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
}

std::string cString(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        // Quotes and backslashes would end or alter the literal, so they get a backslash: a"b
        // becomes "a\"b". Other characters pass through unchanged.
        if (c == '"' || c == '\\') literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

// The build settings, recovered from the About box lines and the version block of a plug-in.
std::string settingsHeader(const ResourceFile& plugin) {
    auto about = parseDialogTemplate(requireResource(plugin, kTypeDialog, uint16_t{16050}).data);
    auto version = parseVersionInfo(requireResource(plugin, kTypeVersion, uint16_t{1}).data);
    // The indexes are positions in the dialog's control list, so reordering the About box means
    // changing them here. A missing control makes at throw.
    auto line = [&](size_t n) { return cString(about.controls.at(n).text); };
    auto field = [&](const char* key) {
        // A field the version block lacks still gets its define, with an empty literal.
        return cString(version.value(key) ? *version.value(key) : "");
    };
    return "#define NQL_ABOUT_FAMILY " + line(1) + "\n#define NQL_ABOUT_MAKER " + line(2) +
           "\n#define NQL_ABOUT_DEVELOPER " + line(5) + "\n#define NQL_ABOUT_WEBSITE " + line(6) +
           "\n#define NQL_ABOUT_EMAIL " + line(7) + "\n#define NQL_COMPANY_NAME " +
           field("CompanyName") + "\n#define NQL_LEGAL_COPYRIGHT " + field("LegalCopyright") +
           "\n#define NQL_LEGAL_TRADEMARKS " + field("LegalTrademarks") + "\n";
}

std::vector<uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an exception.
    return {std::istreambuf_iterator<char>(in), {}};
}

class WindresBuild : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(WindresBuild, GivesTheResourcesEmbeddedInThePlugin) {
    const auto& [script, library] = GetParam();
    ASSERT_EQ(std::system((std::string("command -v ") + kWindres + " >/dev/null").c_str()), 0)
        << kWindres << " is missing; scripts/setup.sh installs it";
    ASSERT_TRUE(fs::exists(scriptFolder() / script)) << scriptFolder();

    ResourceFile plugin = loadPluginResources(library);
    const TempFolder temp;
    const fs::path work = temp.path();
    // The temporary stream closes at the end of this statement, so the header is fully written
    // before windres runs.
    std::ofstream(work / "build_settings.h") << settingsHeader(plugin);
    fs::path output = work / "windres.res";
    // The work folder comes first in the include path, so its build_settings.h is found ahead of
    // one in the script folder.
    std::string command = std::string(kWindres) + " --preprocessor=cpp -I '" + work.string() +
                          "' -I '" + scriptFolder().string() + "' -i '" +
                          (scriptFolder() / script).string() + "' -o '" + output.string() +
                          "' -O res 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    ResourceFile windres = ResourceFile::parse(readAll(output));
    // Does not stop the test, so the loop can still name the resource that is missing. Without
    // this count, resources found only in the plug-in would go unnoticed.
    EXPECT_EQ(windres.all().size(), plugin.all().size());
    for (const Resource& resource : windres.all()) {
        std::string what = keyText(resource.type) + " " + keyText(resource.name);
        // Lookup is by key, so the order of the resources does not matter. The language is
        // compared afterwards because find prefers a language and may settle for another.
        const Resource* same = plugin.find(resource.type, resource.name, resource.language);
        ASSERT_NE(same, nullptr) << what << " is missing from " << library;
        EXPECT_EQ(same->language, resource.language) << what;
        EXPECT_EQ(same->data, resource.data) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(BothScripts, WindresBuild,
                         testing::Values(std::pair{"weftblend.rc", "QP27_Weftblend.aip"},
                                         std::pair{"rampcraft.rc", "QP27_Rampcraft.aip"}),
                         [](const auto& info) {
                             // Names the test after the script, so weftblend.rc gives weftblend.
                             return fs::path(info.param.first).stem().string();
                         });

}  // namespace
}  // namespace nql::res::test
