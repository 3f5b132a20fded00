// A plug-in folder's odd members are named plainly: a folder named like a library, a library for
// another machine, and two copies of one plug-in.
#include <gtest/gtest.h>

#include "tests/cli/nql_process.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nql::testing::NqlOutcome;

struct PluginRefusals : ::testing::Test {
    TempFolder temp;  // unique, so runs of the tests from two builds at once never meet
    fs::path folder = temp.path();
    fs::path built = fs::path(NQL_BUILT_PLUGIN_DIR) / "QP27_Weftblend.aip";
};

TEST_F(PluginRefusals, AFolderNamedLikeALibraryIsCalledAFolder) {
    fs::create_directories(folder / "X.aip");
    const NqlOutcome run = nql::testing::runNql("info " + (folder / "X.aip").string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("X.aip: a folder, not a plug-in library"), std::string::npos)
        << run.output;
}

// The library's header names another machine: said so, rather than the loader's "No such file".
TEST_F(PluginRefusals, ALibraryForAnotherMachineSaysSo) {
    const fs::path other = folder / "Other.aip";
    fs::copy_file(built, other);
    std::fstream file(other, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(18);
    const char aarch64[2] = {static_cast<char>(183), 0};
    file.write(aarch64, 2);
    file.close();
    const NqlOutcome run = nql::testing::runNql("info " + other.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Other.aip: cannot load the library: a 64-bit library for machine "
                              "183, not for this one"),
              std::string::npos)
        << run.output;
}

// A plug-in that fails its start-up (the host refuses a filter without a title) is refused
// with its code when asked for, exit status 2; beside others it is only warned about.
TEST_F(PluginRefusals, APluginThatFailsItsStartUpIsRefusedWithItsCode) {
    const fs::path failing = fs::path(NQL_BUILT_FIXTURE_DIR) / "fixture_no_title.aip";
    const std::string refusal = "nql: fixture_no_title.aip failed its start-up: ";
    const NqlOutcome named = nql::testing::runNql("run " + failing.string());
    EXPECT_EQ(named.status, 2) << named.output;
    EXPECT_NE(named.output.find(refusal), std::string::npos) << named.output;
    EXPECT_NE(named.output.find(" (code PARM)\n"), std::string::npos) << named.output;

    fs::copy_file(failing, folder / "fixture_no_title.aip");
    fs::copy_file(built, folder / "QP27_Weftblend.aip");
    const std::string plugins = "--plugins " + folder.string();
    const NqlOutcome byStem = nql::testing::runNql(plugins + " run fixture_no_title");
    EXPECT_EQ(byStem.status, 2) << byStem.output;
    EXPECT_NE(byStem.output.find(refusal), std::string::npos) << byStem.output;
    EXPECT_EQ(byStem.output.find("warning: fixture_no_title.aip failed"), std::string::npos)
        << byStem.output;
    const NqlOutcome other = nql::testing::runNql(plugins + " run weftblend --seed 1");
    EXPECT_EQ(other.status, 0) << other.output;
    EXPECT_NE(other.output.find("nql: warning: fixture_no_title.aip failed its start-up: "),
              std::string::npos)
        << other.output;
}

TEST_F(PluginRefusals, TwoCopiesOfOnePluginAreReported) {
    fs::copy_file(built, folder / "QP27_Weftblend.aip");
    fs::copy_file(built, folder / "Weftblend copy.aip");
    const NqlOutcome run =
        nql::testing::runNql("--plugins " + folder.string() + " about weftblend");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(
        run.output.find("nql: warning: QP27_Weftblend.aip and Weftblend copy.aip both register "
                        "the filter QP27_Weftblend"),
        std::string::npos)
        << run.output;
}

}  // namespace
