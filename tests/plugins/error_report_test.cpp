// The error dialog: which message and code text each result shows.
#include <gtest/gtest.h>

#include "tests/plugins/plugin_host.h"

namespace nql::testing {
namespace {

// Makes a plug-in fail with a chosen result and reads the message and code text from the error
// dialog it then shows. The parameterised test arms a fault in the session before it sends the
// message; the last test needs no fault, as the menu command itself fails.
constexpr const char* kMemoryMessage =
    "The filter cannot complete because there isn't enough memory (RAM) available.";
constexpr const char* kUnknownMessage = "The filter cannot complete because of an unknown error.";

// The result serves twice: as the code the armed fault gives and as the answer the plug-in must
// pass back to the host.
struct ErrorCase {
    NqlResult result;
    const char* message;
    const char* codeText;
};

class ErrorReport : public ::testing::TestWithParam<ErrorCase>, public PluginHost {};

// A failing acquisition of the table's last suite reaches the error dialog with any chosen code.
TEST_P(ErrorReport, ShowsTheMessagePairedWithTheCode) {
    host::PluginRecord& plugin = loadAndStart(pluginPath(weftblendCase().file));
    session.faults().arm("acquire ADM Tracker Suite", GetParam().result);
    EXPECT_EQ(send(plugin, kCallerMenu, kSelectorUpdate), GetParam().result);
    const auto shown = takeShown();
    // The error dialog is the second one shown here, hence index 1. Its item 1 holds the message
    // and item 2 the code text.
    ASSERT_EQ(shown.size(), 2u);
    const host::ShownDialog& dialog = shown[1].dialog;
    EXPECT_EQ(dialog.title, "Plug-in Error");
    EXPECT_EQ(dialog.resourceId, 16051);
    EXPECT_EQ(dialog.closedBy, kOkItemId);
    ASSERT_EQ(dialog.items.size(), 4u);
    EXPECT_EQ(dialog.items[1].text, GetParam().message);
    EXPECT_EQ(dialog.items[2].text, GetParam().codeText);
}

// A code made from four characters is shown as those characters, the others as decimal numbers:
// -108 gives "-108". Only -108 and 271 bring the memory message; kNoMemoryCode gets the unknown
// one.
INSTANTIATE_TEST_SUITE_P(
    CodesOfTheList, ErrorReport,
    ::testing::Values(
        ErrorCase{-108, kMemoryMessage, "-108"}, ErrorCase{271, kMemoryMessage, "271"},
        ErrorCase{fourCharCode("SEGM"),
                  "The filter cannot complete because a layer is locked or invisible.", "SEGM"},
        ErrorCase{fourCharCode("NESS"),
                  "The filter cannot complete because a path has too many anchor points.", "NESS"},
        ErrorCase{kBadSelectionCode, "The selection is not valid for this filter.", "!sel"},
        ErrorCase{kNoMemoryCode, kUnknownMessage, "!MEM"}, ErrorCase{-50, kUnknownMessage, "-50"},
        // The catch-all pair's code text never matches, even the code it spells.
        ErrorCase{fourCharCode("<Oth"), kUnknownMessage, "<Oth"}));

// The error dialog is the only one shown in this case, so it is at index 0, unlike in the test
// above.
TEST(ErrorDialog, MenuGoShowsTheSelectionMessage) {
    PluginHost host;
    host::PluginRecord& plugin = host.loadAndStart(pluginPath(rampcraftCase().file));
    EXPECT_EQ(host.send(plugin, kCallerMenu, kSelectorGo), kBadSelectionCode);
    const auto shown = host.takeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dialog.items[1].text, "The selection is not valid for this filter.");
    EXPECT_EQ(shown[0].dialog.items[2].text, "!sel");
}

}  // namespace
}  // namespace nql::testing
