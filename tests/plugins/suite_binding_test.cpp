// Binding the import table: failures early and late in the table, and nested entries.
#include <gtest/gtest.h>

#include <functional>

#include "host/dialogs/dialog_manager.h"
#include "tests/plugins/plugin_host.h"

namespace nql::testing {
namespace {

class SuiteBinding : public ::testing::TestWithParam<DeliverableCase>, public PluginHost {};

TEST_P(SuiteBinding, FailureBeforeTheDialogManagerShowsNothing) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    const int before = session.suites().acquisitions();
    session.faults().arm("acquire AI Document Suite", kHostOutOfMemory);
    EXPECT_EQ(send(plugin, kCallerInterface, kSelectorAbout), kHostOutOfMemory);
    EXPECT_TRUE(takeShown().empty());
    // Binding stopped at the failing row: the six rows before it were bound and released.
    EXPECT_EQ(session.suites().acquisitions() - before, 6);
}

TEST_P(SuiteBinding, FailureAfterTheDialogManagerAlertsAndReports) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    session.faults().arm("acquire ADM Tracker Suite", 271);
    EXPECT_EQ(send(plugin, kCallerInterface, kSelectorAbout), 271);
    const auto shown = takeShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].isAlert);
    EXPECT_EQ(shown[0].alert, "Suite Loading Error: 271, suite: ADM Tracker Suite, version: 1!");
    EXPECT_EQ(shown[1].dialog.title, "Plug-in Error");  // the About box itself never opened
}

TEST_P(SuiteBinding, QuietCodesAlertButNeverOpenTheErrorDialog) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    for (NqlResult code : {kSuiteNotFoundCode, kStopCode}) {
        session.faults().arm("acquire ADM Entry Suite", code);
        EXPECT_EQ(send(plugin, kCallerMenu, kSelectorUpdate), code);
        const auto shown = takeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].isAlert);
    }
}

TEST_P(SuiteBinding, ErrorDialogNeedsTheItemSuiteToo) {
    // With the dialog suite bound but not the item suite, the dialog could not be filled in.
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    session.faults().arm("acquire ADM Item Suite", kHostOutOfMemory);
    EXPECT_EQ(send(plugin, kCallerMenu, kSelectorUpdate), kHostOutOfMemory);
    const auto shown = takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].alert, "Suite Loading Error: -108, suite: ADM Item Suite, version: 4!");
}

// A driver that, while a dialog is open, lets a test call the plug-in again.
class NestedCallDriver : public host::DialogDriver {
  public:
    std::function<void()> duringDialog;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        if (duringDialog) duringDialog();
        manager.click(manager.itemById(dialog.ref, kOkItemId));
    }
};

TEST_P(SuiteBinding, NestedEntriesShareTheBoundSuites) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    NestedCallDriver driver;
    int nestedAcquisitions = -1;
    int outstandingInside = -1;
    driver.duringDialog = [&] {
        const int before = session.suites().acquisitions();
        EXPECT_EQ(session.send(plugin, kCallerMenu, kSelectorUpdate), kNoError);
        nestedAcquisitions = session.suites().acquisitions() - before;
        outstandingInside = session.suites().outstanding();
    };
    session.setDialogDriver(&driver);
    EXPECT_EQ(send(plugin, kCallerMenu, kSelectorGo), kBadSelectionCode);
    EXPECT_EQ(nestedAcquisitions, 0);
    EXPECT_EQ(outstandingInside, GetParam().importCount);  // still held by the outer entry
    EXPECT_EQ(session.suites().outstanding(), 0);
    session.setDialogDriver(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothDeliverables, SuiteBinding,
                         ::testing::Values(weftblendCase(), rampcraftCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nql::testing
