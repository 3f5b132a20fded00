// The nql command as a user runs it: output, error lines and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/cli/nql_process.h"

#include <cstdlib>
#include <string>

namespace {

using nql::testing::NqlOutcome;

NqlOutcome nql(const std::string& arguments) {
    return nql::testing::runNql(arguments);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(NqlCommand, SendMenuGoShowsTheSelectionError) {
    const NqlOutcome run = nql("send weftblend \"AI Menu\" \"AI Go\"");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "('!sel')")) << run.output;
    EXPECT_TRUE(contains(run.output, "The selection is not valid for this filter.")) << run.output;
    EXPECT_TRUE(contains(run.output, "[3] !sel")) << run.output;
}

TEST(NqlCommand, InfoAndAboutFindPluginsByTitleOrInternalName) {
    // The plug-in folder may be named before or after the verb.
    const NqlOutcome after = nql("info weftblend --plugins /nonexistent");
    EXPECT_EQ(after.status, 1) << after.output;
    EXPECT_TRUE(contains(after.output, "/nonexistent: no such plug-in folder")) << after.output;
    // By title without its dots or internal name, ignoring case, or by the library's path.
    const std::string library =
        (std::filesystem::path(NQL_BUILT_BIN).parent_path() / "plugins" / "QP27_Rampcraft.aip")
            .string();
    for (const std::string& name :
         {std::string("weftblend"), std::string("RAMPCRAFT"), std::string("QP27_Weftblend"),
          std::string("qp27_rampcraft"), library}) {
        const NqlOutcome info = nql("info '" + name + "'");
        EXPECT_EQ(info.status, 0) << name << info.output;
        EXPECT_TRUE(contains(info.output, "kind SPEA, interface version 2, entry PluginMain"))
            << info.output;
        EXPECT_TRUE(contains(info.output, "16051  \"Plug-in Error\"  185 x 92")) << info.output;
    }
    const NqlOutcome about = nql("about rampcraft");
    EXPECT_EQ(about.status, 0) << about.output;
    EXPECT_TRUE(contains(about.output, "Rampcraft Plugin About")) << about.output;
    EXPECT_TRUE(contains(about.output, "Version Number: (vol 3) .2.5")) << about.output;
}

TEST(NqlCommand, BadInputGivesOneLineAndStatusOne) {
    const char* cases[] = {"info nosuchfilter", "frobnicate weftblend", "info /nonexistent/x.aip",
                           "--plugins /nonexistent info weftblend", "send weftblend \"AI Menu\""};
    for (const char* arguments : cases) {
        const NqlOutcome run = nql(arguments);
        EXPECT_EQ(run.status, 1) << arguments << ": " << run.output;
        EXPECT_TRUE(run.output.starts_with("nql: ")) << arguments << ": " << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << arguments << ": " << run.output;
    }
    // A name ending in the library's extension, in any case, names a file.
    const NqlOutcome file = nql("info Missing.AIP");
    EXPECT_EQ(file.status, 1) << file.output;
    EXPECT_NE(file.output.find("Missing.AIP: no such plug-in file"), std::string::npos)
        << file.output;
}

}  // namespace

namespace {

TEST(NqlControls, ListsEveryItemWithItsPageAndRowLabel) {
    const NqlOutcome run = nql("controls weftblend --json");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json listing = nlohmann::json::parse(run.output);
    EXPECT_EQ(listing["items"].size(), 121u);
    auto item = [&](int id) {
        for (const auto& candidate : listing["items"]) {
            if (candidate["id"] == id) return candidate;
        }
        return nlohmann::json();
    };
    // Pages 1 and 2 stack their rows on one place; each control is labelled by its own page.
    EXPECT_EQ(item(8)["label"], "Lines (Gradient 1)");
    EXPECT_EQ(item(24)["label"], "Lines (Gradient 2)");
    EXPECT_EQ(item(24)["visible"], false);
    EXPECT_EQ(item(24)["pages"], nlohmann::json::array({126}));
    EXPECT_EQ(item(1)["enabled"], false);  // OK starts disabled, and still closes the dialog
    // A button or a text that shows its own words is not labelled by the text beside it.
    EXPECT_EQ(item(2)["text"], "Cancel");
    EXPECT_EQ(item(2)["label"], "");
}

}  // namespace
