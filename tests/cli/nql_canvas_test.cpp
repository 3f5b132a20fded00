// nql as a designer uses it: a clean canvas, pictures edge to edge, controls and presets by
// name, and the warnings that say what did not happen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/cli/nql_process.h"

namespace {

using nql::testing::NqlOutcome;
using nql::testing::runNql;

// Binary mode keeps the bytes as they are on each platform, which PNG data needs. A file that
// cannot be opened comes back as empty text, so two missing files would compare equal; the tests
// assert that the commands succeeded before comparing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Reads four bytes, highest first: 00 00 02 58 gives 2 * 256 + 88 = 600. The casts matter
    // where char is signed, since a byte of 0x80 or more would otherwise turn negative and fill
    // the upper bits.
    auto at = [&](size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) |
               (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) |
               static_cast<unsigned char>(bytes[i + 3]);
    };
    // Eight signature bytes, a four-byte length and a four-byte chunk type come before the width
    // at 16 and the height at 20, so 24 bytes are the least needed. Shorter input gives 0 by 0,
    // which matches no size expected here.
    return bytes.size() < 24 ? std::pair{0, 0} : std::pair{at(16), at(20)};
}

struct NqlCanvas : ::testing::Test {
    TempFolder temp;  // unique, so runs of the tests from two builds at once never meet
    // Must stay below temp: members are initialised in the order they are declared, and this one
    // reads temp.
    std::filesystem::path folder = temp.path();
    std::string file(const std::string& name) const { return (folder / name).string(); }
    nlohmann::json document(const std::string& name) const {
        // Text that is not JSON, such as that of a missing file, makes the parser throw, which
        // fails the test.
        return nlohmann::json::parse(readFile(file(name)));
    }
};

TEST_F(NqlCanvas, ANewCanvasHoldsOnlyTheTextureAndItsGradients) {
    const NqlOutcome run =
        runNql("run weftblend --new 400x300 --gradient '#102030,#f0e0d0' --seed 5 -o " +
               file("t.json") + " -o " + file("t.png") + " -o " + file("t.svg"));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json texture = document("t.json");
    // An assertion that ends the test, because the lines below index the first object.
    ASSERT_EQ(texture["art"].size(), 1u);
    EXPECT_EQ(texture["artStyles"].size(), 1u);  // the texture's; the released empty one is gone
    // The object refers to its style by id, so this shows that the style left in the document is
    // the one in use.
    EXPECT_EQ(texture["art"][0]["artStyle"], texture["artStyles"][0]["id"]);
    EXPECT_EQ(texture["gradients"][0]["name"], "Colours #102030,#f0e0d0");
    EXPECT_EQ(texture["gradients"].size(), 3u);  // the source and the two line gradients
    EXPECT_EQ(texture["views"][0]["size"], nlohmann::json::parse("[400.0, 300.0]"));
    // Margin 0: the picture is the texture's shape (600 by 600 by default), an exact tile.
    EXPECT_EQ(pngSize(readFile(file("t.png"))), (std::pair{600, 600}));
    EXPECT_NE(readFile(file("t.svg")).find("width=\"600\" height=\"600\""), std::string::npos);

    ASSERT_EQ(runNql("run weftblend --in '' --seed 5 -o " + file("empty_in.json")).status, 0);
    ASSERT_EQ(runNql("run weftblend --new 600x600 --seed 5 -o " + file("new.json")).status, 0);
    // An empty --in counts as no input and gives the same document as a new 600 by 600 canvas.
    // Comparing inside EXPECT_TRUE keeps a failure from printing both documents in full.
    EXPECT_TRUE(readFile(file("empty_in.json")) == readFile(file("new.json")));
    // A canvas needs both width and height, and giving one along with an input document ends with
    // status 1 as well.
    EXPECT_EQ(runNql("run weftblend --new 600 -o " + file("bad.json")).status, 1);
    EXPECT_EQ(runNql("run weftblend --new 10x10 --in x.json -o " + file("bad.json")).status, 1);
}

TEST_F(NqlCanvas, PicturesHaveTheMarginAndSizeAsked) {
    ASSERT_EQ(runNql("run weftblend --new 600x600 --seed 1 -o " + file("t.json")).status, 0);
    // The texture is 600 by 600. A margin of 5 is added on both sides, giving 610, and a size with
    // one number missing keeps the proportions, so 300x becomes 300 by 300. With both numbers the
    // picture has exactly that size, with or without --stretch.
    const struct {
        const char* options;
        std::pair<int, int> size;
    } cases[] = {
        {"", {600, 600}},
        {"--margin 5", {610, 610}},
        {"--size 300x", {300, 300}},
        {"--size x120", {120, 120}},
        {"--size 300x100", {300, 100}},
        {"--size 300x100 --stretch", {300, 100}},
    };
    for (const auto& c : cases) {
        const NqlOutcome convert =
            runNql("convert " + file("t.json") + " -o " + file("t.png") + " " + c.options);
        // Each case overwrites t.png, so without this stop a failed conversion would leave the
        // previous case's picture to be measured.
        ASSERT_EQ(convert.status, 0) << c.options << ": " << convert.output;
        EXPECT_EQ(pngSize(readFile(file("t.png"))), c.size) << c.options;
    }
    // --stretch has a meaning only with a size, and a margin cannot be negative; both are refused
    // with status 1.
    EXPECT_EQ(runNql("convert " + file("t.json") + " -o " + file("t.png") + " --stretch").status,
              1);
    EXPECT_EQ(runNql("convert " + file("t.json") + " -o " + file("t.png") + " --margin -1").status,
              1);
}

TEST_F(NqlCanvas, ControlsAndPresetsAreNamedAsTheDialogShowsThem) {
    // Each pair has to reach the same item. Names match regardless of case and of spaces around
    // them, and "#2" picks the second of several items sharing a name: ' origin1 (P) #2 ' is item
    // 14.
    const struct {
        const char* byName;
        const char* byId;
    } cases[] = {
        {"--set 'Lines (Gradient 1)=40'", "--set 8=40"},
        {"--set ' origin1 (P) #2 =25'", "--set 14=25"},
        {"--click 'Size page' --set 'Dimensions (p) #2=300'", "--click 127 --set 5=300"},
        {"--click shuffle", "--click 70"},
        {"--click tumble", "--click 71"},
        {"--click Tweak", "--click 72"},
        {"--preset ' sharp grid'", "--set 87=3"},
    };
    for (const auto& c : cases) {
        // Both runs use seed 4, so the way the item is named is all that differs between them.
        const NqlOutcome named =
            runNql(std::string("run weftblend --seed 4 ") + c.byName + " -o " + file("named.json"));
        const NqlOutcome numbered =
            runNql(std::string("run weftblend --seed 4 ") + c.byId + " -o " + file("id.json"));
        ASSERT_EQ(named.status, 0) << c.byName << ": " << named.output;
        ASSERT_EQ(numbered.status, 0) << c.byId << ": " << numbered.output;
        EXPECT_TRUE(readFile(file("named.json")) == readFile(file("id.json"))) << c.byName;
    }
    // Two items carry this name, so without a number it is refused, and the message lists the
    // numbered names to choose from.
    const NqlOutcome shared = runNql("run weftblend --set 'Origin1 (p)=3' -o " + file("x.json"));
    EXPECT_EQ(shared.status, 1);
    EXPECT_NE(shared.output.find("'Origin1 (p) #1', 'Origin1 (p) #2'"), std::string::npos)
        << shared.output;
    const NqlOutcome unknown =
        runNql("run weftblend --set 'Lines (Gradient 9)=3' -o " + file("x.json"));
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.output.find("no item named 'Lines (Gradient 9)'"), std::string::npos)
        << unknown.output;
    EXPECT_EQ(runNql("run weftblend --preset 'No such preset' -o " + file("x.json")).status, 1);
    // All three refused runs above were given this output, and none may have written it.
    EXPECT_FALSE(std::filesystem::exists(file("x.json")));

    const NqlOutcome presets = runNql("presets rampcraft");
    ASSERT_EQ(presets.status, 0) << presets.output;
    // The presets come one to a line, so the start of the output pins the order of the first two.
    EXPECT_TRUE(presets.output.starts_with("Reset\nAverage 1\n")) << presets.output;
    const NqlOutcome controls = runNql("controls rampcraft --set 'Effect=Effect - Lines'");
    ASSERT_EQ(controls.status, 0) << controls.output;
    EXPECT_NE(controls.output.find("page \"Stops\" (--click \"Stops page\")"), std::string::npos)
        << controls.output;
    EXPECT_NE(controls.output.find("name \"Presets\""), std::string::npos) << controls.output;
}

// An id names one item, so an action by the id `nql controls` lists reaches that item; the
// randomising buttons, which once shared one id, press the same by id as by name.
TEST_F(NqlCanvas, EveryItemOfBothDialogsHasAnIdOfItsOwn) {
    for (const char* filter : {"weftblend", "rampcraft"}) {
        SCOPED_TRACE(filter);
        const NqlOutcome controls = runNql(std::string("controls ") + filter + " --json");
        ASSERT_EQ(controls.status, 0) << controls.output;
        const nlohmann::json listed = nlohmann::json::parse(controls.output);
        // Made anew for each filter, since an id has to be unique only within its own dialog.
        std::map<int, std::string> names;
        for (const auto& item : listed["items"]) {
            // For an id already present, emplace inserts nothing and returns the earlier entry, so
            // the failure message can name both items that share it.
            const auto [place, isNew] =
                names.emplace(item["id"].get<int>(), item.value("name", ""));
            EXPECT_TRUE(isNew) << "id " << place->first << ": " << place->second << " and "
                               << item.value("name", "");
        }
    }
    const NqlOutcome named = runNql("run rampcraft --seed 4 --click tumble -o " + file("n.json"));
    // The same button is 107 in this dialog and 71 in weftblend's, so ids do not carry over
    // between filters.
    const NqlOutcome numbered = runNql("run rampcraft --seed 4 --click 107 -o " + file("i.json"));
    ASSERT_EQ(named.status, 0) << named.output;
    ASSERT_EQ(numbered.status, 0) << numbered.output;
    EXPECT_TRUE(readFile(file("n.json")) == readFile(file("i.json")));
}

TEST_F(NqlCanvas, WhatDidNotHappenIsSaid) {
    // A document with no gradient: the texture filter has nothing to use and leaves it as it was.
    ASSERT_EQ(runNql("run weftblend --new 100x100 --seed 1 -o " + file("t.json")).status, 0);
    nlohmann::json plain = document("t.json");
    plain["gradients"] = nlohmann::json::array();
    plain["art"] = nlohmann::json::array();
    plain["artStyles"] = nlohmann::json::array();
    // The current fill becomes a plain gray so that it cannot refer to a gradient just removed.
    plain["currentStyle"]["fill"]["color"] = {{"kind", "gray"}, {"gray", 0.5}};
    std::ofstream(file("plain.json")) << plain.dump(2);
    // Converting the file onto itself rewrites it in nql's own layout. Without that, the
    // comparison below would also see differences in spacing between this test's dump and nql's
    // output.
    ASSERT_EQ(runNql("convert " + file("plain.json") + " -o " + file("plain.json")).status, 0);
    const NqlOutcome run =
        runNql("run weftblend --seed 1 --in " + file("plain.json") + " -o " + file("after.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(readFile(file("after.json")) == readFile(file("plain.json")));
    EXPECT_NE(run.output.find("no gradient for the filter to use; give one with --gradient"),
              std::string::npos)
        << run.output;

    // A run without an output is allowed and ends with 0, but a warning says that its result was
    // not kept.
    const NqlOutcome nothing = runNql("run weftblend --seed 1");
    EXPECT_EQ(nothing.status, 0);
    EXPECT_NE(nothing.output.find("warning: nothing was written"), std::string::npos)
        << nothing.output;
    // A value outside the item's range is no error: 500 is held to the upper limit, 200, and the
    // message gives the range and the value taken.
    const NqlOutcome beyond =
        runNql("run weftblend --seed 1 --set 'Lines (Gradient 1)=500' -o " + file("b.json"));
    EXPECT_EQ(beyond.status, 0) << beyond.output;
    EXPECT_NE(beyond.output.find("500 is beyond 2..200; the dialog took 200"), std::string::npos)
        << beyond.output;
    // An unknown option ends the run with status 1, unlike the out-of-range value above, and the
    // nearest known option is suggested.
    const NqlOutcome typo = runNql("run weftblend --sede 3");
    EXPECT_EQ(typo.status, 1);
    EXPECT_NE(typo.output.find("did you mean --seed?"), std::string::npos) << typo.output;

    const NqlOutcome json = runNql("run rampcraft --seed 3 --json -o " + file("r.json"));
    ASSERT_EQ(json.status, 0) << json.output;
    // The parser rejects any text around the value, so this also requires the output to be the
    // summary alone.
    const nlohmann::json summary = nlohmann::json::parse(json.output);
    EXPECT_EQ(summary["seed"], 3);
    EXPECT_EQ(summary["outcome"], "done");
    EXPECT_EQ(summary["changes"]["changedPaths"], 3);  // the built-in document's three rectangles
    EXPECT_EQ(summary["outputs"], nlohmann::json::array({file("r.json")}));
    EXPECT_EQ(summary["warnings"], nlohmann::json::array());

    const NqlOutcome version = runNql("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("nql ")) << version.output;
}

}  // namespace
