// nql info on the Windows build of a plug-in: the Linux host reads what the DLL carries from the
// file and lists it as it lists its own build, but runs none of its code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/cli/nql_process.h"

namespace {

using nql::testing::NqlOutcome;
using nql::testing::runNql;

std::filesystem::path windowsPlugin(const std::string& file) {
    const char* dir = std::getenv("NQL_WINDOWS_BIN_DIR");
    return std::filesystem::path(dir ? dir : NQL_BUILT_WINDOWS_BIN_DIR) / "plugins" / file;
}

// The listing without its first line (file name and path) and the filter lines.
std::string resourcesOf(const std::string& listing) {
    std::istringstream lines(listing);
    std::string line, kept;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (!line.starts_with("filter: ")) kept += line + "\n";
    }
    return kept;
}

class WindowsLibraryInfo : public testing::TestWithParam<const char*> {};

TEST_P(WindowsLibraryInfo, ListsTheSameResourcesAsTheLinuxBuild) {
    const auto dll = windowsPlugin(std::string("QP27_") + GetParam() + ".aip");
    if (!std::filesystem::exists(dll)) {
        GTEST_SKIP() << "no Windows build at " << dll << " (scripts/build-windows.sh makes it)";
    }
    const NqlOutcome windows = runNql("info '" + dll.string() + "'");
    const NqlOutcome linux = runNql(std::string("info ") + GetParam());
    ASSERT_EQ(windows.status, 0) << windows.output;
    ASSERT_EQ(linux.status, 0) << linux.output;
    EXPECT_TRUE(windows.output.starts_with(dll.filename().string() + "  (" + dll.string() + ")\n"))
        << windows.output;
    EXPECT_NE(windows.output.find("\nfilter: not registered (a library of another platform"),
              std::string::npos)
        << windows.output;
    EXPECT_EQ(resourcesOf(windows.output), resourcesOf(linux.output));
}

TEST_P(WindowsLibraryInfo, OtherVerbsRefuseToRunIt) {
    const auto dll = windowsPlugin(std::string("QP27_") + GetParam() + ".aip");
    if (!std::filesystem::exists(dll)) {
        GTEST_SKIP() << "no Windows build at " << dll << " (scripts/build-windows.sh makes it)";
    }
    const NqlOutcome about = runNql("about '" + dll.string() + "'");
    EXPECT_EQ(about.status, 1) << about.output;
    EXPECT_NE(about.output.find("a library of another platform"), std::string::npos)
        << about.output;
}

INSTANTIATE_TEST_SUITE_P(BothPlugins, WindowsLibraryInfo,
                         testing::Values("Weftblend", "Rampcraft"));

}  // namespace
