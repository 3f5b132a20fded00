// Recipes of command-line runs, and batches of variations: what they write, that a batch does
// not depend on how many workers ran it, and that a failed variation leaves the others written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/nql_process.h"

namespace {

using nql::testing::fileText;
using nql::testing::NqlOutcome;
using nql::testing::runNql;
using nql::testing::runNqlShell;
using ::testing::HasSubstr;

struct Recipes : nql::testing::CommandFolderTest {};

// The first run leaves its block in w.params and the second starts from it. The replay is given
// only the recipe and an output name, so the seed, the two actions and that starting block must
// all come out of r.json for the bytes to match.
TEST_F(Recipes, ARunsRecipeReplaysItByteForByte) {
    // The parameter file makes the call start from a block an earlier run left.
    ASSERT_EQ(runNql("run weftblend --seed 2 --set 8=30 --params " + file("w.params")).status, 0);
    const NqlOutcome run = runNql("run weftblend --seed 17 --params " + file("w.params") +
                                  " --click Tumble --set 8=40 --save-recipe " + file("r.json") +
                                  " -o " + file("a.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const auto recipe = nlohmann::json::parse(fileText(file("r.json")));
    EXPECT_EQ(recipe["filter"], "QP27_Weftblend");
    EXPECT_EQ(recipe["seed"], 17);
    // The order of the command line is kept, and the value stays the text that was typed: a JSON
    // number 40 would not compare equal to "40".
    EXPECT_EQ(recipe["actions"],
              nlohmann::json::parse(R"([{"click": "Tumble"}, {"set": {"id": 8, "value": "40"}}])"));
    EXPECT_TRUE(recipe.contains("parameters"));

    const NqlOutcome replay = runNql("run --recipe " + file("r.json") + " -o " + file("b.json"));
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(fileText(file("a.json")), fileText(file("b.json")));
}

TEST_F(Recipes, IsWrittenWithTheOutputsOrNotAtAll) {
    const NqlOutcome twice =
        runNql("run weftblend --save-recipe " + file("r.json") + " -o " + file("r.json"));
    EXPECT_EQ(twice.status, 1);
    EXPECT_THAT(twice.output, HasSubstr("named twice"));
    // A folder already standing at the output's path makes that write fail, and the recipe must
    // then be missing too.
    std::filesystem::create_directories(file("taken.svg"));
    const NqlOutcome blocked =
        runNql("run weftblend --save-recipe " + file("r.json") + " -o " + file("taken.svg"));
    EXPECT_EQ(blocked.status, 1) << blocked.output;
    EXPECT_FALSE(std::filesystem::exists(file("r.json")));
}

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> pngSize(const std::string& png) {
    // Reads four bytes, most significant first: 00 00 00 AB gives 171. The cast keeps a byte above
    // 127 from turning negative and filling the upper bits, and the bound on png.size() lets a
    // short file give a wrong number instead of a read past its end.
    auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4 && i < png.size(); ++i)
            value = value << 8 | static_cast<uint8_t>(png[i]);
        return value;
    };
    // The 8-byte signature, the chunk's 4-byte length and its 4-byte type come first, so the width
    // starts at 16 and the height at 20.
    return {word(16), word(20)};
}

struct Thumbnails : nql::testing::CommandFolderTest {};

// What a batch draws its contact sheet from: the run's picture, smaller, on standard output.
TEST_F(Thumbnails, AreTheRunsPictureFittedInTheSquare) {
    // The longer side becomes 200 and the other is rounded to nearest: 600 * 200 / 700 = 171.4
    // gives 171, and 100 * 200 / 300 = 66.7 gives 67. For x50 the proportions are still the
    // artwork's; a picture first rounded to 58 x 50 would give 172.
    const struct {
        std::string size;
        std::pair<uint32_t, uint32_t> expected;
    } cases[] = {
        {"", {200, 171}},  // the artwork's 700 x 600
        {"--size 300x100", {200, 67}},
        {"--size 100x300", {67, 200}},
        {"--size x50", {200, 171}},  // enlarged, as the sheet shows a small picture
    };
    for (const auto& c : cases) {
        // runNqlShell appends 2>&1 to the line. The braces make that apply to the whole group, so
        // the PNG goes to t.png and only the error stream reaches run.output; without them both
        // streams would end up in t.png.
        const NqlOutcome run = runNqlShell("{ " + std::string(NQL_BUILT_BIN) +
                                           " run weftblend --seed 1 --thumbnail 200 " + c.size +
                                           " -o " + file("a.svg") + " > " + file("t.png") + "; }");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr("Weftblend, seed 1: "));  // the summary, on stderr
        const std::string png = fileText(file("t.png"));
        ASSERT_TRUE(png.starts_with("\x89PNG")) << c.size;
        EXPECT_EQ(pngSize(png), c.expected) << c.size;
    }
    const NqlOutcome both = runNql("run weftblend --thumbnail 200 -o -");
    EXPECT_EQ(both.status, 1);
    EXPECT_THAT(both.output, HasSubstr("both write on standard output"));
}

struct Batch : nql::testing::CommandFolderTest {
    // The directory iterator gives no fixed order, so the names are sorted before two folders are
    // compared.
    std::vector<std::string> namesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(file(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Batch, OneWorkerOrFourWriteTheSameFiles) {
    // The first seed is above 2147483647, so it does not fit a signed 32-bit number. The eighth
    // variation has 4000000000 + 7.
    const std::string common = "batch weftblend --count 8 --seed 4000000000 --click Tumble ";
    const NqlOutcome one = runNql(common + "--jobs 1 -o " + file("one"));
    ASSERT_EQ(one.status, 0) << one.output;
    const NqlOutcome four = runNql(common + "--jobs 4 -o " + file("four"));
    ASSERT_EQ(four.status, 0) << four.output;
    const auto names = namesIn("one");
    // Each variation has an .svg, a .png and a .recipe.json; sheet.png and index.html make the 2,
    // so 26 in all. A leftover temporary file would break the count.
    ASSERT_EQ(names.size(), 8u * 3 + 2);
    EXPECT_EQ(names, namesIn("four"));
    for (const std::string& name : names) {
        // The page and the sheet are compared as well, so neither may depend on the output
        // folder's name or on the order in which workers finish.
        EXPECT_EQ(fileText(file("one/" + name)), fileText(file("four/" + name))) << name;
    }
    // Seeds follow the first, wrapping round.
    EXPECT_EQ(nlohmann::json::parse(fileText(file("one/008.recipe.json")))["seed"], 4000000007u);
    const std::string page = fileText(file("one/index.html"));
    EXPECT_THAT(page, HasSubstr("<a href=\"003.svg\"><img src=\"003.png\""));
    EXPECT_THAT(page, HasSubstr("nql run --recipe 003.recipe.json -o 003.svg"));
}

// The command the page shows for a variation remakes it, run where the page is.
TEST_F(Batch, ThePagesCommandRemakesAVariation) {
    ASSERT_EQ(runNql("run weftblend --seed 3 -o " + file("doc.json")).status, 0);
    // The input is named relative to the folder nql runs in.
    struct WorkingFolder {
        // Taken when restore is constructed, so restore must be declared before the folder is
        // changed.
        std::filesystem::path was = std::filesystem::current_path();
        // Runs on a failed ASSERT's early return too, and before the fixture's members are
        // destroyed, so the process has left the temporary folder when it is removed.
        ~WorkingFolder() { std::filesystem::current_path(was); }
    } restore;
    std::filesystem::current_path(folder);
    const NqlOutcome batch =
        runNql("batch rampcraft --count 2 --seed 9 --click Shuffle --in doc.json -o b");
    ASSERT_EQ(batch.status, 0) << batch.output;
    const std::string page = fileText(file("b/index.html"));
    const std::string start = "<code>nql run --recipe 002.recipe.json", end = "</code>";
    const size_t at = page.find(start);
    ASSERT_NE(at, std::string::npos) << page;
    // Skips the 6 characters of "<code>" and the 3 of "nql", and takes the same 9 off the length:
    // with the start at 100 and the end tag at 180, it takes 71 characters from 109. The space
    // left in front separates the arguments from the built binary's path.
    std::string command = page.substr(at + 6 + 3, page.find(end, at) - at - 6 - 3);
    // Writing under another name keeps 002.svg for the comparison. The 10 is the length of "-o
    // 002.svg"; if the page lacked that text, replace would throw.
    command.replace(command.find("-o 002.svg"), 10, "-o again.svg");
    // Runs inside b, while doc.json lies one folder up, so the plain name given to the batch would
    // not find it from here.
    const NqlOutcome replay = runNqlShell("cd " + file("b") + " && " + NQL_BUILT_BIN + command);
    ASSERT_EQ(replay.status, 0) << command << "\n" << replay.output;
    EXPECT_EQ(fileText(file("b/again.svg")), fileText(file("b/002.svg")));
}

TEST_F(Batch, AVariationThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
    // This also creates b itself, so the batch has to accept a folder that already exists.
    std::filesystem::create_directories(file("b/003.png"));  // where a picture should go
    const NqlOutcome batch = runNql("batch rampcraft --count 4 --seed 1 -o " + file("b"));
    EXPECT_EQ(batch.status, 1) << batch.output;
    EXPECT_THAT(batch.output, HasSubstr("variation 003 (seed 3) failed: "));
    EXPECT_THAT(batch.output, HasSubstr("3 of 4 variations written"));
    for (const char* name : {"001.svg", "002.png", "004.recipe.json", "sheet.png", "index.html"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file("b/") + name)) << name;
    }
    // Nothing stood in the way of 003.svg itself; it must be absent because its variation failed
    // as a whole.
    EXPECT_FALSE(std::filesystem::exists(file("b/003.svg")));
    EXPECT_THAT(fileText(file("b/index.html")), HasSubstr("failed: "));

    std::ofstream(file("plain")) << "a file, not a folder";
    const NqlOutcome nowhere = runNql("batch rampcraft --count 2 -o " + file("plain"));
    EXPECT_EQ(nowhere.status, 1) << nowhere.output;
    EXPECT_THAT(nowhere.output, HasSubstr("cannot make the folder"));
}

// The progress bar is for a person at a terminal; a pipe gets none.
TEST_F(Batch, ShowsProgressOnATerminalOnly) {
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no script(1) to make a terminal";
    const std::string batch =
        std::string(NQL_BUILT_BIN) + " batch rampcraft --count 3 --seed 1 -o ";
    // script runs the command on a pseudo-terminal, so nql sees a terminal although the test reads
    // through a pipe. The typescript goes to /dev/null.
    const NqlOutcome terminal = runNqlShell("script -qec '" + batch + file("t") + "' /dev/null");
    // The bar has 30 cells, so one of three variations fills 10.
    EXPECT_THAT(terminal.output, HasSubstr("[##########--------------------] 1/3"));
    EXPECT_THAT(terminal.output, HasSubstr("] 3/3"));
    const NqlOutcome piped = runNql("batch rampcraft --count 3 --seed 1 -o " + file("p"));
    ASSERT_EQ(piped.status, 0) << piped.output;
    EXPECT_THAT(piped.output, ::testing::Not(HasSubstr("1/3")));
}

}  // namespace
