// nql info on the Windows build of a plug-in: the Linux host reads what the DLL carries from the
// file and lists it as it lists its own build, but runs none of its code.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

struct CommandRun {
    int status;
    std::string output;
};

CommandRun nql(const std::string& arguments) {
    const std::string command = std::string(NQL_BUILT_BIN) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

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
    const CommandRun windows = nql("info '" + dll.string() + "'");
    const CommandRun linux = nql(std::string("info ") + GetParam());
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
    const CommandRun about = nql("about '" + dll.string() + "'");
    EXPECT_EQ(about.status, 1) << about.output;
    EXPECT_NE(about.output.find("a library of another platform"), std::string::npos)
        << about.output;
}

INSTANTIATE_TEST_SUITE_P(BothPlugins, WindowsLibraryInfo,
                         testing::Values("Weftblend", "Rampcraft"));

}  // namespace
