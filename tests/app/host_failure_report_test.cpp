// A host failure reaches nql's user as an error with its code (exit status 2), never as the
// person's Cancel nor as a plug-in that quietly has no filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <sstream>
#include <tuple>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "tests/support/built_plugins.h"

namespace nql::app {
namespace {

using host::FaultName;

// The code the fault switch answers, as nql's summary writes it.
constexpr const char* kHostCodeText = "1213158228 ('HOST')";

// A session over the built plug-in folder, with standard output and error kept.
class HostFailureReport : public ::testing::Test {
  protected:
    void SetUp() override {
        oldOut_ = std::cout.rdbuf(out.rdbuf());
        oldErr_ = std::cerr.rdbuf(err.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
    }
    void startBoth(const std::string& name) {
        const auto folder = std::filesystem::path(testing::pluginPath("QP27_Weftblend.aip"));
        startPlugins(session, folder.parent_path().string(), name);
    }

    host::HostSession session;
    std::ostringstream out, err;

  private:
    std::streambuf* oldOut_ = nullptr;
    std::streambuf* oldErr_ = nullptr;
};

// The filter, and which call of the item's default handling fails (0: every call).
class DialogDefaultHandlingFails
    : public HostFailureReport,
      public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

// The dialog's call ends with the host's code, which the plug-in shows and nql run reports.
TEST_P(DialogDefaultHandlingFails, EndsTheRunAsAnErrorNotACancel) {
    const auto [filter, nth] = GetParam();
    startBoth(filter);
    host::PluginRecord& plugin = findPlugin(session, filter);
    session.faults().arm(FaultName("ADM Item Suite.defaultNotify"), kHostFailureCode, nth);
    RunOptions options;
    options.seed = 5;
    EXPECT_EQ(runRun(session, plugin, options), 2);
    EXPECT_NE(out.str().find(std::string(", seed 5: failed with ") + kHostCodeText),
              std::string::npos)
        << out.str();
    EXPECT_NE(err.str().find(" reported an error: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(" (code HOST)\n"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(BothFilters, DialogDefaultHandlingFails,
                         ::testing::Combine(::testing::Values("weftblend", "rampcraft"),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == 0 ? "_EveryCall" : "_FirstCall");
                         });

// A pick whose point the host cannot tell sets nothing from a made-up point: the dialog's call
// ends with the host's code. Each filter, a pick button and the operation that fails.
struct PickFailure {
    const char* filter;
    const char* pickButton;
    FaultName operation;
};

void PrintTo(const PickFailure& c, std::ostream* out) {
    *out << c.filter << ", pick " << c.pickButton << ", " << c.operation.text() << " failing";
}

class PickPointFails : public HostFailureReport,
                       public ::testing::WithParamInterface<PickFailure> {};

TEST_P(PickPointFails, EndsTheRunAsAnError) {
    const PickFailure& c = GetParam();
    startBoth(c.filter);
    host::PluginRecord& plugin = findPlugin(session, c.filter);
    session.faults().arm(c.operation, kHostFailureCode);
    RunOptions options;
    options.seed = 5;
    options.actions = {{host::DialogAction::Kind::pick, c.pickButton, "", 120, 80}};
    EXPECT_EQ(runRun(session, plugin, options), 2);
    EXPECT_NE(err.str().find(" (code HOST)\n"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    BothFilters, PickPointFails,
    ::testing::Values(
        PickFailure{"weftblend", "140", FaultName("ADM Tracker Suite.getPoint")},
        PickFailure{"weftblend", "142", "AI Document View Suite.viewPointToArtworkPoint"},
        PickFailure{"weftblend", "141", FaultName("AI Document View Suite.getViewCenter")},
        PickFailure{"rampcraft", "200", FaultName("AI Document View Suite.getNthView")},
        PickFailure{"rampcraft", "202", FaultName("AI Document View Suite.getViewCenter")}),
    [](const auto& info) {
        std::string name = std::string(info.param.filter) + "_" + info.param.pickButton;
        return name;
    });

// A string look-up failing at start-up: the plug-in asked for is refused with its code (nql
// then exits 2), the other one started is only warned about.
TEST_F(HostFailureReport, AFailedStartUpRefusesThePluginWithItsCode) {
    session.faults().arm(FaultName("ADM Basic Suite.getIndexString"), kHostFailureCode);
    startBoth("weftblend");
    EXPECT_NE(err.str().find("nql: warning: QP27_Rampcraft.aip failed its start-up: "),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find("QP27_Weftblend.aip"), std::string::npos) << err.str();
    const std::string names[] = {"weftblend", "QP27_Weftblend",
                                 testing::pluginPath("QP27_Weftblend.aip")};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        try {
            findPlugin(session, name);
            ADD_FAILURE() << "found";
        } catch (const PluginFailure& failure) {
            const std::string text = failure.what();
            EXPECT_TRUE(text.starts_with("QP27_Weftblend.aip failed its start-up: ")) << text;
            EXPECT_TRUE(text.ends_with(" (code HOST)")) << text;
        }
    }
    // A name no plug-in has is still the user's mistake.
    EXPECT_THROW(findPlugin(session, "weftblen"), UsageError);
}

}  // namespace
}  // namespace nql::app
