// Start-up, shutdown, unload and reload of both deliverables, seen from the host.
#include <gtest/gtest.h>

#include "tests/plugins/plugin_host.h"

namespace nql::testing {
namespace {

// Drives each plug-in library through the host's start-up, unload, reload and shutdown calls and
// checks what they leave behind: the globals block, the registered filters, the suites still held
// and the dialogs shown. The fixture joins the test parameter with PluginHost, so each test works
// in its own fresh session. Tests begin with loadAndStart, except where start-up has to fail: that
// one loads first, arms the fault and calls startup itself.
class Lifecycle : public ::testing::TestWithParam<DeliverableCase>, public PluginHost {};

TEST_P(Lifecycle, StartupAllocatesGlobalsAndRegistersTheFilter) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    PluginGlobals* globals = this->globals();
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(globals->filterCount, 1);
    EXPECT_EQ(globals->basicSuite, session.basicSuite());
    const auto filters = session.filtersOf(plugin.ref);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(globals->filterHandles[0], filters[0]->handle);
    EXPECT_TRUE(takeShown().empty());
}

TEST_P(Lifecycle, ShutdownFreesTheGlobalsAndClearsTheHeldSlot) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    plugin.heldGlobals = globals();  // as if the host still held it from an earlier unload
    EXPECT_EQ(session.shutdown(plugin), kNoError);
    EXPECT_EQ(plugin.heldGlobals, nullptr);
    // Counts every block in the session, not just the globals, so anything else that start-up or
    // shutdown left allocated would fail here too.
    EXPECT_EQ(session.memory().blockCount(), 0u);
    EXPECT_EQ(session.suites().outstanding(), 0);
}

TEST_P(Lifecycle, UnloadAndReloadHandBackTheSameBlock) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    // Only the address is kept, to compare with the slot after the unload and with the globals
    // after the reload.
    void* block = globals();
    ASSERT_EQ(session.unload(plugin), kNoError);
    EXPECT_EQ(plugin.heldGlobals, block);
    EXPECT_FALSE(plugin.library);  // the code really left memory

    ASSERT_EQ(session.reload(plugin), kNoError);
    EXPECT_EQ(globals(), block);
    // The reloaded code works from the globals it was given: it still knows its filter...
    EXPECT_EQ(send(plugin, kCallerFilter, kSelectorGetParameters), kNoError);
    // An error is the expected answer here: a plug-in that was never unloaded gives the same code
    // for this message.
    EXPECT_EQ(send(plugin, kCallerMenu, kSelectorGo), kBadSelectionCode);
    // ...and frees exactly that block at shutdown.
    EXPECT_EQ(session.shutdown(plugin), kNoError);
    EXPECT_EQ(session.memory().blockCount(), 0u);
}

TEST_P(Lifecycle, AccessMessagesTouchNoSuite) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    // The count is a running total, so it is read after start-up to leave out what start-up
    // acquired.
    const int before = session.suites().acquisitions();
    for (const char* selector : {kSelectorUnload, kSelectorReload, "Flush"}) {
        EXPECT_EQ(send(plugin, kCallerAccess, selector), kNoError) << selector;
    }
    EXPECT_EQ(session.suites().acquisitions(), before);
}

TEST_P(Lifecycle, UnknownMessagesBindEverySuiteAndAnswerZero) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    const std::pair<const char*, const char*> messages[] = {
        {"AI Tool", "AI Go"},       {kCallerInterface, "Purge"}, {kCallerFilter, "AI Preview"},
        {kCallerMenu, "AI Update"}, {kCallerMenu, "Other"},
    };
    for (const auto& [caller, selector] : messages) {
        // Even a message nobody handles binds the whole import table once: 29 acquisitions for
        // Weftblend, 26 for Rampcraft. The total keeps growing, so it is read again before each
        // message.
        const int before = session.suites().acquisitions();
        EXPECT_EQ(send(plugin, caller, selector), kNoError) << caller << " / " << selector;
        EXPECT_EQ(session.suites().acquisitions() - before, GetParam().importCount);
    }
    EXPECT_TRUE(takeShown().empty());
}

TEST_P(Lifecycle, StartupAllocationFailureRegistersNothingAndIsShown) {
    host::PluginRecord& plugin = load(pluginPath(GetParam().file));
    session.faults().arm("SP Blocks Suite.allocateBlock", kHostOutOfMemory);
    EXPECT_EQ(session.startup(plugin), kHostOutOfMemory);
    EXPECT_TRUE(session.filtersOf(plugin.ref).empty());
    const auto shown = takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dialog.title, "Plug-in Error");
    // A start-up that fails must still give back the suites it had bound.
    EXPECT_EQ(session.suites().outstanding(), 0);
}

TEST_P(Lifecycle, ShutdownWithoutBlocksSuiteKeepsTheBlockButClearsTheSlot) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    plugin.heldGlobals = globals();
    // The first acquisition is the binding of the call, the second the shutdown's own.
    session.faults().arm("acquire SP Blocks Suite", kSuiteNotFoundCode, 2);
    EXPECT_EQ(session.shutdown(plugin), kSuiteNotFoundCode);
    EXPECT_EQ(plugin.heldGlobals, nullptr);
    // Nothing could free the block, so it stays in the session's memory although the plug-in's
    // record no longer points to it.
    EXPECT_EQ(session.memory().blocksNamed("globals").size(), 1u);
    EXPECT_EQ(session.suites().outstanding(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDeliverables, Lifecycle,
                         ::testing::Values(weftblendCase(), rampcraftCase()),
                         [](const auto& info) { return info.param.name; });

TEST(RampcraftStartup, MarksTheSelectionCacheEmpty) {
    PluginHost host;
    host.loadAndStart(pluginPath(rampcraftCase().file));
    ASSERT_NE(host.globals(), nullptr);
    // A count of -1 cannot belong to a real selection, so an unfilled cache stays distinct from a
    // selection of 0 objects.
    EXPECT_EQ(host.globals()->selectedArt, nullptr);
    EXPECT_EQ(host.globals()->selectedCount, -1);
}

}  // namespace
}  // namespace nql::testing
