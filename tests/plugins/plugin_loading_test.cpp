// Libraries the host refuses, each with a message that names the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/plugins/plugin_host.h"
#include "tests/support/temp_folder.h"

namespace nql::testing {
namespace {

// Checks that the host turns down libraries it cannot use and says why. Each case pairs a file
// with a fragment of the expected message; the parameterised test loads it into a new session and
// looks for the path and the fragment in the exception. When a whole folder is loaded, a refusal
// comes back as text in a list instead, and the remaining library stays loaded.
struct RefusalCase {
    std::string file;
    std::string reason;
};

void PrintTo(const RefusalCase& value, std::ostream* out) {
    *out << value.file;
}

class PluginRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PluginRefusal, NamesTheFileAndTheReason) {
    host::HostSession session;
    const std::string path = fixturePath(GetParam().file);
    try {
        session.loadPlugin(path);
        // Reached only when nothing was thrown; FAIL ends the test here.
        FAIL() << "loaded " << path;
    } catch (const host::PluginLoadError& refusal) {
        const std::string text = refusal.what();
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    }
    // A refused library must leave no record in the session.
    EXPECT_TRUE(session.plugins().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PluginRefusal,
    ::testing::Values(RefusalCase{"fixture_wrong_kind.aip", "names the kind 'TEXT'"},
                      RefusalCase{"fixture_wrong_version.aip", "interface version 3"},
                      RefusalCase{"fixture_wrong_entry.aip", "'PluginMein'"},
                      RefusalCase{"fixture_no_pipl.aip", "no property list"},
                      RefusalCase{"missing.aip", "no such plug-in file"}));

TEST(PluginFolder, SkipsRefusedLibrariesAndLoadsTheRest) {
    host::HostSession session;
    const TempFolder temp;
    const std::string folder = temp.path().string();
    std::filesystem::copy_file(pluginPath(weftblendCase().file), folder + "/a.aip",
                               std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // folder is read.
    std::ofstream(folder + "/b.aip") << "not a library";
    const auto refusals = session.loadPluginFolder(folder);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].find("b.aip"), std::string::npos);
    EXPECT_EQ(session.plugins().size(), 1u);
}

}  // namespace
}  // namespace nql::testing
