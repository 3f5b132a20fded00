// Filter registration at start-up and the routing of filter and menu messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/plugins/plugin_host.h"

namespace nql::testing {
namespace {

// Checks what the plug-ins register at start-up, how they answer filter and menu messages, and
// what remains when a host call fails part way. The parameterised tests use the session of their
// fixture. The failure tests build a new PluginHost for each combination, arm a fault between load
// and startup, and then compare the result code with the globals' filter count, the host's own
// filter list or the dialogs shown. The count and the list are kept separately, so a failure can
// leave them different.
class Registration : public ::testing::TestWithParam<DeliverableCase>, public PluginHost {};

TEST_P(Registration, RegistersCategoryTitleNameAndMenuValues) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    const auto filters = session.filtersOf(plugin.ref);
    // Stops the test unless there is exactly one filter, because the lines below read the first
    // element.
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0]->name, GetParam().name);
    EXPECT_EQ(filters[0]->category, GetParam().category);
    EXPECT_EQ(filters[0]->title, GetParam().title);
    EXPECT_EQ(filters[0]->menuUpdate, GetParam().menuUpdate);
}

TEST_P(Registration, RoutesMessagesByCallerAndSelector) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    struct Case {
        const char* caller;
        const char* selector;
        NqlResult result;
        bool showsError;
    };
    const Case cases[] = {
        {kCallerMenu, kSelectorGo, kBadSelectionCode, true},
        {kCallerMenu, kSelectorUpdate, kNoError, false},
        {kCallerFilter, kSelectorGetParameters, kNoError, false},
        {kCallerFilter, kSelectorGo, kNoError, false},
        {kCallerFilter, "AI Preview", kNoError, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(plugin, c.caller, c.selector), c.result) << c.caller << " / " << c.selector;
        // One started plug-in answers all the rows in turn, and emptying the list after each
        // message ties an error to the message that caused it.
        const auto shown = takeShown();
        const auto errors = std::count_if(shown.begin(), shown.end(), [](const host::ShownUi& ui) {
            // Only alerts and dialog 16051 count as errors, so any other dialog a message opens
            // does not disturb the count.
            return ui.isAlert || ui.dialog.resourceId == 16051;
        });
        EXPECT_EQ(errors, c.showsError ? 1 : 0) << c.caller << " / " << c.selector;
    }
}

TEST_P(Registration, GetParametersForAnotherFilterDoesNothing) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(GetParam().file));
    host::FilterRecord stranger;
    stranger.plugin = plugin.ref;
    // This filter carries the plug-in's reference but was added by the test, so the plug-in never
    // stored it in its globals. It has to leave such a filter's parameters null and still answer
    // kNoError.
    host::FilterRecord& other = session.addFilter(stranger);
    EXPECT_EQ(session.sendFilter(other, kSelectorGetParameters), kNoError);
    EXPECT_EQ(other.params, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothDeliverables, Registration,
                         ::testing::Values(weftblendCase(), rampcraftCase()),
                         [](const auto& info) { return info.param.name; });

TEST(FilterSuiteFailure, EndsStartupWithNoFilterCounted) {
    for (const DeliverableCase* deliverable : {&weftblendCase(), &rampcraftCase()}) {
        for (const host::FaultName operation : std::initializer_list<host::FaultName>{
                 "AI Filter Suite.addFilter", "AI Filter Suite.getFilterMenuItem"}) {
            // A new host for each of the four combinations keeps an armed fault and its leftovers
            // out of the next run.
            PluginHost host;
            host::PluginRecord& plugin = host.load(pluginPath(deliverable->file));
            host.session.faults().arm(operation, kBadParameterCode);
            EXPECT_EQ(host.session.startup(plugin), kBadParameterCode) << operation.text();
            // The globals block outlives the failed start-up, so the count can still be read, and
            // it must be 0 whichever of the two calls failed.
            ASSERT_NE(host.globals(), nullptr);
            EXPECT_EQ(host.globals()->filterCount, 0) << operation.text();
            EXPECT_EQ(host.takeShown().size(), 1u) << operation.text();
        }
    }
}

// A string look-up the host fails is no empty list: start-up ends with its code, shown, and
// registers nothing (the category's look-up is the first call, the title's the second).
TEST(StringLookUpFailure, EndsStartupWithItsCodeAndNoFilter) {
    for (const DeliverableCase* deliverable : {&weftblendCase(), &rampcraftCase()}) {
        for (int nth : {1, 2}) {
            SCOPED_TRACE(std::string(deliverable->file) + ", call " + std::to_string(nth));
            PluginHost host;
            host::PluginRecord& plugin = host.load(pluginPath(deliverable->file));
            // With nth 2 the category is read normally and only the title's look-up fails; no
            // filter may be added in that case either.
            host.session.faults().arm("ADM Basic Suite.getIndexString", kHostFailureCode, nth);
            EXPECT_EQ(host.session.startup(plugin), kHostFailureCode);
            EXPECT_TRUE(host.session.filtersOf(plugin.ref).empty());
            ASSERT_NE(host.globals(), nullptr);
            EXPECT_EQ(host.globals()->filterCount, 0);
            EXPECT_EQ(host.takeShown().size(), 1u);  // the error dialog
        }
    }
}

// A failed menu update ends the start-up of both filters: the effects filter at once, without
// counting the filter it added; the texture filter after counting it.
TEST(MenuUpdateFailure, EndsStartupWithTheFilterCountedOrNot) {
    struct Case {
        const DeliverableCase* deliverable;
        int32_t counted;
    };
    for (const Case& c : {Case{&rampcraftCase(), 0}, Case{&weftblendCase(), 1}}) {
        SCOPED_TRACE(c.deliverable->file);
        PluginHost host;
        host::PluginRecord& plugin = host.load(pluginPath(c.deliverable->file));
        host.session.faults().arm("AI Menu Suite.setAutoUpdate", kBadParameterCode);
        EXPECT_EQ(host.session.startup(plugin), kBadParameterCode);
        ASSERT_NE(host.globals(), nullptr);
        EXPECT_EQ(host.globals()->filterCount, c.counted);
        // The host lists one filter in both cases, so after Rampcraft's failure the host has 1
        // while the plug-in's own count is 0.
        EXPECT_EQ(host.session.filtersOf(plugin.ref).size(), 1u);
    }
}

TEST(FilterTitles, SixtyFourCharactersRegisterWholeAndLongerAreCut) {
    PluginHost host;
    host::PluginRecord& plugin = host.loadAndStart(fixturePath("fixture_long_titles.aip"));
    const auto filters = host.session.filtersOf(plugin.ref);
    ASSERT_EQ(filters.size(), 1u);
    // The cut text is itself 64 characters long: 60 of the original and the 4 of the "<64>" mark.
    // The title of exactly 64 keeps all of its characters and gets no mark.
    EXPECT_EQ(filters[0]->category, std::string(60, 'C') + "<64>");
    EXPECT_EQ(filters[0]->title, std::string(64, 'T'));
}

TEST(FilterTitles, AnEmptyCategoryRegistersNothingAndSucceeds) {
    PluginHost host;
    host::PluginRecord& plugin = host.loadAndStart(fixturePath("fixture_no_category.aip"));
    // loadAndStart has already checked that start-up answered kNoError, so an empty category is a
    // success without a filter, unlike a failed look-up.
    EXPECT_TRUE(host.session.filtersOf(plugin.ref).empty());
    EXPECT_EQ(host.globals()->filterCount, 0);
    EXPECT_TRUE(host.takeShown().empty());
    // Without a registered filter, filter messages find nothing to do.
    EXPECT_EQ(host.send(plugin, kCallerFilter, kSelectorGetParameters), kNoError);
}

}  // namespace
}  // namespace nql::testing
