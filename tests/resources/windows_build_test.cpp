// The Windows build's files as a Windows loader sees them: 32-bit x86 images, the plug-ins DLLs
// that export PluginMain alone under its plain name, every file free of the compiler's runtime
// DLLs, and the plug-ins' resource sections the very resources of the Linux build.
#include <algorithm>
#include <cctype>

#include "host/runtime/resources/file_bytes.h"
#include "host/runtime/resources/pe_file.h"
#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

using testing::ElementsAre;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct WindowsFile {
    const char* name;
    std::filesystem::path path;
    bool plugin;
};

void PrintTo(const WindowsFile& file, std::ostream* out) {
    *out << file.path;
}

class WindowsFileTest : public testing::TestWithParam<WindowsFile> {
  protected:
    void SetUp() override {
        const auto& path = GetParam().path;
        if (!std::filesystem::exists(path)) GTEST_SKIP() << windowsBuildMissing(path);
        file_ = parsePeFile(readFileBytes(path.string()), path.string());
    }
    PeFile file_;
};

class WindowsBuild : public WindowsFileTest {};
class WindowsPlugin : public WindowsFileTest {};

TEST_P(WindowsBuild, IsA32BitX86Image) {
    EXPECT_EQ(file_.machine, kPeMachineI386);
    EXPECT_FALSE(file_.pe32Plus);
    EXPECT_EQ(file_.isDll, GetParam().plugin);
}

TEST_P(WindowsBuild, ImportsOnlyTheSystemsOwnLibraries) {
    // The C++ runtime, libgcc and the thread library are linked in; a DLL of theirs would have
    // to travel with the plug-ins.
    for (const std::string& library : file_.imports) {
        EXPECT_THAT(lowered(library), testing::AnyOf("kernel32.dll", "msvcrt.dll"))
            << GetParam().path << " imports " << library;
    }
}

TEST_P(WindowsPlugin, ExportsPluginMainAlone) {
    EXPECT_THAT(file_.exports, ElementsAre("PluginMain"));
    EXPECT_EQ(file_.exportedFunctions, 1u);
}

TEST_P(WindowsPlugin, CarriesTheLinuxBuildsResources) {
    SCOPED_TRACE("a Windows build older than the Linux one differs too: scripts/build-windows.sh");
    ASSERT_TRUE(file_.hasResources);
    const ResourceFile linux = loadPluginResources(GetParam().path.filename().string());
    ASSERT_EQ(file_.resources.all().size(), linux.all().size());
    for (size_t i = 0; i < linux.all().size(); ++i) {
        const Resource& expected = linux.all()[i];
        const Resource& actual = file_.resources.all()[i];
        const std::string what = keyText(expected.type) + " " + keyText(expected.name);
        EXPECT_TRUE(sameKey(actual.type, expected.type)) << what;
        EXPECT_TRUE(sameKey(actual.name, expected.name)) << what;
        EXPECT_EQ(actual.language, expected.language) << what;
        EXPECT_EQ(actual.data, expected.data) << what;
    }
}

const WindowsFile kWeftblend{"Weftblend", windowsPluginPath("QP27_Weftblend.aip"), true};
const WindowsFile kRampcraft{"Rampcraft", windowsPluginPath("QP27_Rampcraft.aip"), true};
const WindowsFile kCommand{"Nql", windowsBinPath() / "nql.exe", false};

auto fileName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Files, WindowsBuild, testing::Values(kWeftblend, kRampcraft, kCommand),
                         fileName);
INSTANTIATE_TEST_SUITE_P(Plugins, WindowsPlugin, testing::Values(kWeftblend, kRampcraft), fileName);

}  // namespace
}  // namespace nql::res::test
