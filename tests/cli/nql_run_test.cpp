// nql run and nql convert as a user runs them: seeds, outputs, parameter files and the dialog
// actions of the command line.
#include <gtest/gtest.h>

#include "tests/cli/nql_process.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include "tests/support/temp_folder.h"

namespace {

using nql::testing::NqlOutcome;

NqlOutcome nql(const std::string& arguments) {
    return nql::testing::runNql(arguments);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct NqlRun : ::testing::Test {
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    std::string file(const std::string& name) const { return (folder / name).string(); }
};

TEST_F(NqlRun, TheSameSeedWritesTheSameDocument) {
    for (const char* filter : {"weftblend", "rampcraft"}) {
        const NqlOutcome first =
            nql(std::string("run ") + filter + " --seed 11 -o " + file("a.json"));
        const NqlOutcome second =
            nql(std::string("run ") + filter + " --seed 11 -o " + file("b.json"));
        ASSERT_EQ(first.status, 0) << first.output;
        ASSERT_EQ(second.status, 0) << second.output;
        EXPECT_NE(first.output.find("seed 11"), std::string::npos) << first.output;
        EXPECT_EQ(readFile(file("a.json")), readFile(file("b.json"))) << filter;
    }
}

TEST_F(NqlRun, WithoutASeedItPrintsTheOneItPicked) {
    const NqlOutcome run = nql("run weftblend -o " + file("a.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(", seed "), std::string::npos) << run.output;
}

TEST_F(NqlRun, ConvertWritesIdenticalBytes) {
    ASSERT_EQ(nql("run weftblend --seed 3 -o " + file("a.json")).status, 0);
    const NqlOutcome convert = nql("convert " + file("a.json") + " -o " + file("b.json"));
    ASSERT_EQ(convert.status, 0) << convert.output;
    EXPECT_EQ(readFile(file("a.json")), readFile(file("b.json")));
}

TEST_F(NqlRun, ParameterFilesAreKeptAndRefusedForAnotherFilter) {
    const NqlOutcome first = nql("run weftblend --seed 1 --params " + file("w.params"));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(std::filesystem::exists(file("w.params")));
    EXPECT_EQ(nql("run weftblend --seed 1 --params " + file("w.params")).status, 0);

    const NqlOutcome other = nql("run rampcraft --seed 1 --params " + file("w.params"));
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.output.find("holds the parameters of QP27_Weftblend"), std::string::npos)
        << other.output;

    std::ofstream(file("bad.params")) << "{\"format\": \"nql-params\", \"version\": 1, "
                                         "\"filter\": \"QP27_Weftblend\", \"size\": 308, "
                                         "\"words\": [\"00000000\"]}";
    const NqlOutcome cut = nql("run weftblend --params " + file("bad.params"));
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.output.find("wrong size"), std::string::npos) << cut.output;
}

TEST_F(NqlRun, BadRequestsStopBeforeAnythingIsWritten) {
    const char* cases[] = {
        "--set 9999=1",       // no such item
        "--set nonsense",     // not ID=VALUE
        "--pick 140@x,3",     // not a point
        "--in missing.json",  // no such document
        "--set 84=7",         // one past the last popup entry
        "--set 84=-1",
        "--set '84=Link 2 to 1 Perpendicular'",  // no entry has this text
        "--click Tumbles",                       // no button has this text
    };
    for (const char* arguments : cases) {
        const NqlOutcome run =
            nql(std::string("run weftblend --seed 1 ") + arguments + " -o " + file("out.json"));
        EXPECT_EQ(run.status, 1) << arguments << ": " << run.output;
        EXPECT_TRUE(run.output.starts_with("nql: ")) << arguments << ": " << run.output;
        EXPECT_FALSE(std::filesystem::exists(file("out.json"))) << arguments;
    }
    const NqlOutcome late = nql("run weftblend --click OK --click Tumble -o " + file("out.json"));
    EXPECT_EQ(late.status, 1) << late.output;
    EXPECT_NE(late.output.find("the actions after it were not done"), std::string::npos)
        << late.output;
    EXPECT_FALSE(std::filesystem::exists(file("out.json")));
    const NqlOutcome svg = nql("run weftblend -o " + file("out.svgz"));
    EXPECT_EQ(svg.status, 1) << svg.output;
    const NqlOutcome bare = nql("run weftblend -o " + file("out"));
    EXPECT_EQ(bare.status, 1) << bare.output;
    EXPECT_NE(bare.output.find("no extension"), std::string::npos) << bare.output;
    EXPECT_FALSE(std::filesystem::exists(file("out")));
}

// A value is read as a person types it into a field: blanks around it do not count. A popup entry
// is named by its index, its exact text or its text ignoring case and blanks; a button by its
// text, exact or ignoring case and blanks.
TEST_F(NqlRun, BlanksAroundASetValueDoNotCount) {
    const struct {
        const char* plain;
        const char* blanked;
    } cases[] = {
        {"--set 8=40", "--set '8= 40 '"},                // a number
        {"--set 55=1", "--set '55=1 '"},                 // a check box
        {"--set 85=1", "--set '85=\t1'"},                // a popup entry by its index
        {"--set 84=2", "--set '84= Link 2 to 1 Perp'"},  // by its exact text
        {"--set 84=1", "--set '84=LINK 2 TO 1 '"},       // ignoring case: not a longer entry
        {"--set 84=6", "--set '84= angle 2 FACTOR 1'"},  // the last entry
        {"--set 84=0", "--set 84=00"},
        {"--click Tumble", "--click ' tUMBLE '"},
    };
    for (const auto& c : cases) {
        const NqlOutcome plain =
            nql(std::string("run weftblend --seed 4 ") + c.plain + " -o " + file("plain.json"));
        const NqlOutcome blanked =
            nql(std::string("run weftblend --seed 4 ") + c.blanked + " -o " + file("blanked.json"));
        ASSERT_EQ(plain.status, 0) << c.plain << ": " << plain.output;
        ASSERT_EQ(blanked.status, 0) << c.blanked << ": " << blanked.output;
        EXPECT_EQ(readFile(file("plain.json")), readFile(file("blanked.json"))) << c.blanked;
    }
    const NqlOutcome empty = nql("run weftblend --set '8= ' -o " + file("empty.json"));
    EXPECT_EQ(empty.status, 1) << empty.output;
    EXPECT_NE(empty.output.find("takes a number"), std::string::npos) << empty.output;
}

// A picture's size is 1..20000 on each side and its background one of five spellings: each
// limit is allowed and one past it refused.
TEST_F(NqlRun, ConvertTakesSizesAndBackgroundsUpToTheirLimits) {
    ASSERT_EQ(nql("run weftblend --seed 3 -o " + file("a.json")).status, 0);
    auto pngSize = [&](const std::string& name) {
        const std::string bytes = readFile(file(name));
        auto word = [&](size_t at) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i)
                value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
            return value;
        };
        return std::pair{word(16), word(20)};  // the header chunk's width and height
    };
    const struct {
        const char* option;
        std::pair<uint32_t, uint32_t> size;
    } accepted[] = {
        {"--size 1x1", {1, 1}},
        {"--size 20000x2", {20000, 2}},
        {"--size 3x20000", {3, 20000}},
        {"--background '#ff000080' --size 4x4", {4, 4}},
        {"--background none --size 4x4", {4, 4}},
        {"--background white --size 4x4", {4, 4}},
        {"--background black --size 4x4", {4, 4}},
        {"--background '#00ff00' --size 4x4", {4, 4}},
    };
    for (const auto& c : accepted) {
        const NqlOutcome run =
            nql("convert " + file("a.json") + " -o " + file("p.png") + " " + c.option);
        ASSERT_EQ(run.status, 0) << c.option << ": " << run.output;
        EXPECT_EQ(pngSize("p.png"), c.size) << c.option;
    }
    for (const char* option : {"--size 0x10", "--size 10x0", "--size 20001x10", "--size 10x20001",
                               "--size 10x10x", "--size -5x10"}) {
        const NqlOutcome run =
            nql("convert " + file("a.json") + " -o " + file("q.png") + " " + option);
        EXPECT_EQ(run.status, 1) << option << ": " << run.output;
        EXPECT_NE(run.output.find("expected WxH, Wx or xH, each side 1..20000"), std::string::npos)
            << run.output;
    }
    for (const char* option : {"--background '#ff00000'", "--background '#ff0000801'",
                               "--background red", "--background '#gg0000'"}) {
        const NqlOutcome run =
            nql("convert " + file("a.json") + " -o " + file("q.png") + " " + option);
        EXPECT_EQ(run.status, 1) << option << ": " << run.output;
        EXPECT_NE(run.output.find("expected #rrggbb"), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(file("q.png")));
}

// One run's outputs are written all or none: a later output that cannot be drawn or written
// leaves the files before it as they were, and no temporary file behind.
TEST_F(NqlRun, AnOutputThatFailsLeavesEveryOutputAsItWas) {
    ASSERT_EQ(nql("run weftblend --seed 2 -o " + file("wide.json")).status, 0);
    nlohmann::ordered_json wide = nlohmann::ordered_json::parse(readFile(file("wide.json")));
    wide["art"][0]["segments"][0]["p"] = {-350.0, 1.0e9};  // far beyond any picture
    std::ofstream(file("wide.json"), std::ios::binary | std::ios::trunc) << wide.dump();

    struct Case {
        const char* command;
        const char* laterOutput;
        const char* message;
    } cases[] = {
        {"run weftblend --seed 1", "no-such-folder/out.svg", "cannot write"},
        {"convert {wide}", "out.png", "give --size WxH"},
    };
    for (const Case& c : cases) {
        std::ofstream(file("earlier.json"), std::ios::binary | std::ios::trunc) << "earlier";
        std::string command = c.command;
        if (command.find("{wide}") != std::string::npos)
            command.replace(command.find("{wide}"), 6, file("wide.json"));
        const NqlOutcome run =
            nql(command + " -o " + file("earlier.json") + " -o " + file(c.laterOutput));
        EXPECT_EQ(run.status, 1) << c.command << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.command << ": " << run.output;
        EXPECT_EQ(readFile(file("earlier.json")), "earlier") << c.command;
        EXPECT_FALSE(std::filesystem::exists(file("earlier.json.tmp"))) << c.command;
    }
    const NqlOutcome kept = nql("run weftblend --seed 1 --set 8=33 --params " + file("w.params") +
                                " -o " + file("no-such-folder/out.json"));
    EXPECT_EQ(kept.status, 1) << kept.output;
    EXPECT_FALSE(std::filesystem::exists(file("w.params")));
}

TEST_F(NqlRun, OneFileNamedTwiceAsAnOutputIsRefused) {
    const std::string same = file("a.json");
    const std::string spelledOtherwise = (folder / "." / "a.json").string();
    const NqlOutcome run = nql("run weftblend --seed 1 -o " + same + " -o " + spelledOtherwise);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("named twice as an output"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(same));
    const NqlOutcome twice = nql("run weftblend --seed 1 -o - -o -");
    EXPECT_EQ(twice.status, 1) << twice.output;
    EXPECT_NE(twice.output.find("standard output named twice"), std::string::npos) << twice.output;
}

// OK after previews keeps the last preview as the result: what the earlier previews made must be
// gone from it. The same actions with Preview off build nothing until OK, so both documents
// must be the same, byte for byte, and the summaries count the same gradients. (Tumble at seed
// 5 draws three fill repeats: its "+4 gradients" are gradient 1 and three of gradient 2.)
TEST_F(NqlRun, PreviewsLeaveNothingBehindInTheResult) {
    struct Case {
        const char* filter;
        const char* actions;
        const char* summary;
    };
    const Case cases[] = {
        {"weftblend", "--click Tumble", "+4 gradients"},
        {"weftblend", "--set 23=5 --set 58=1 --set 23=1 --set 58=0", "+2 gradients"},
        {"weftblend", "--set 23=5 --set 58=1", "+6 gradients, +1 art style, +1 symbol"},
        {"rampcraft", "--set 8=30 --set 8=0 --set 9=10", "+3 gradients, 3 paths changed"},
    };
    for (const Case& c : cases) {
        // Preview is on at first; a preview draws random numbers, so the run without previews
        // only turns it off, which builds nothing.
        const std::string run = std::string("run ") + c.filter + " --seed 5 ";
        const NqlOutcome previewed = nql(run + c.actions + " -o " + file("previewed.json"));
        const NqlOutcome once =
            nql(run + "--set Preview=0 " + c.actions + " -o " + file("once.json"));
        ASSERT_EQ(previewed.status, 0) << previewed.output;
        ASSERT_EQ(once.status, 0) << once.output;
        EXPECT_NE(previewed.output.find(c.summary), std::string::npos)
            << c.filter << " " << c.actions << ": " << previewed.output;
        EXPECT_EQ(previewed.output, once.output) << c.filter << " " << c.actions;
        EXPECT_EQ(readFile(file("previewed.json")), readFile(file("once.json")))
            << c.filter << " " << c.actions;
    }
}

}  // namespace
