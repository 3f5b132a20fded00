// The host's record of what the plug-ins answered: the result of every message and, for a
// failure the plug-in reports, the same message and code texts as its error dialog shows.
#include <gtest/gtest.h>

#include "tests/plugins/plugin_host.h"

namespace nql::testing {
namespace {

class AnswerRecord : public ::testing::TestWithParam<NqlResult>, public PluginHost {};

TEST_P(AnswerRecord, MatchesTheErrorDialog) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(weftblendCase().file));
    takeShown();
    session.answers().clear();
    session.faults().arm("acquire ADM Tracker Suite", GetParam());
    EXPECT_EQ(send(plugin, kCallerMenu, kSelectorUpdate), GetParam());

    ASSERT_EQ(session.answers().size(), 1u);
    const host::MessageAnswer& answer = session.answers().front();
    EXPECT_EQ(answer.caller, kCallerMenu);
    EXPECT_EQ(answer.selector, kSelectorUpdate);
    EXPECT_EQ(answer.result, GetParam());
    const auto shown = takeShown();
    ASSERT_EQ(shown.size(), 2u);  // the suite alert, then the error dialog
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->message, shown[1].dialog.items[1].text);
    EXPECT_EQ(answer.error->code, shown[1].dialog.items[2].text);
}

INSTANTIATE_TEST_SUITE_P(Codes, AnswerRecord,
                         ::testing::Values(-108, 271, fourCharCode("SEGM"), kBadSelectionCode,
                                           kNoMemoryCode, -50, fourCharCode("<Oth")));

TEST(AnswerRecord, SuccessAndCancelCarryNoReport) {
    PluginHost host;
    host::PluginRecord& plugin = host.loadAndStart(pluginPath(rampcraftCase().file));
    host.session.answers().clear();
    EXPECT_EQ(host.send(plugin, kCallerMenu, kSelectorUpdate), kNoError);
    ASSERT_EQ(host.session.answers().size(), 1u);
    EXPECT_FALSE(host.session.answers().front().error.has_value());
    EXPECT_FALSE(host::errorReportOf(plugin.library->resources(), kStopCode).has_value());
    EXPECT_FALSE(host::errorReportOf(plugin.library->resources(), kSuiteNotFoundCode).has_value());
}

}  // namespace
}  // namespace nql::testing
