// The About box of each deliverable.
#include <gtest/gtest.h>

#include "host/dialogs/dialog_model.h"
#include "tests/plugins/plugin_host.h"

namespace nql::testing {
namespace {

// Starts each plug-in, sends it the About message and inspects the dialogs that the session
// recorded. One test lets the default driver close the box with OK, the other installs a driver
// that cancels; the plug-in must answer with no error both times.
class AboutBox : public ::testing::TestWithParam<DeliverableCase>, public PluginHost {};

TEST_P(AboutBox, ShowsItsLinesAndClosesWithOk) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    EXPECT_EQ(send(plugin, kCallerInterface, kSelectorAbout), kNoError);
    const auto shown = takeShown();
    ASSERT_EQ(shown.size(), 1u);
    const host::ShownDialog& dialog = shown[0].dialog;
    EXPECT_EQ(dialog.name, "About Dialog");
    EXPECT_EQ(dialog.title, GetParam().aboutTitle);
    EXPECT_EQ(dialog.closedBy, kOkItemId);
    std::vector<std::string> lines;
    for (const host::ShownItem& item : dialog.items) {
        if (item.type == host::kStaticTextType) lines.push_back(item.text);
    }
    // Only static text counts as a line, so buttons and other items are left out. The release date
    // must be the fourth of the seven.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "Release Date: August 2006");
}

TEST_P(AboutBox, CancelClosesItToo) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    host::HeadlessDriver cancelling(true);
    session.setDialogDriver(&cancelling);
    EXPECT_EQ(send(plugin, kCallerInterface, kSelectorAbout), kNoError);
    const auto shown = takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dialog.closedBy, kCancelItemId);
    // The driver is local to this test while the session belongs to the fixture and outlives it,
    // so the pointer is cleared before the driver goes.
    session.setDialogDriver(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothDeliverables, AboutBox,
                         ::testing::Values(weftblendCase(), rampcraftCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nql::testing
