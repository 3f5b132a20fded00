// Whole filter calls through the studio's API, held against `nql run` with the same seed and
// actions: the same document, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cli/nql_process.h"
#include "tests/studio/studio_fixture.h"

namespace nql::testing {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file) {
    // Binary mode keeps the bytes as written, which the byte-for-byte comparisons rely on.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Owns a new folder under /tmp for the length of a test; the destructor deletes it with everything
// written into it.
class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/nql-studio-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Gives an empty string when the request fails or the status is not 200.
std::string svgOf(const ServedStudio& studio) {
    auto answer = studio.get("/api/document.svg");
    return answer && answer->status == 200 ? answer->body : "";
}

// Puts the HTTP status into the parsed body under "status", so a test checks both through one
// object. When no answer comes the object has no "status"; reading it then gives null, which
// equals no number, so the test's status check fails.
nlohmann::json posted(const ServedStudio& studio, const std::string& path,
                      const std::string& body = "{}") {
    auto answer = studio.post(path, body);
    if (!answer) return {{"error", "no answer"}};
    auto json = nlohmann::json::parse(answer->body);
    json["status"] = answer->status;
    return json;
}

// Takes one dialog through a set, a Tumble, a step back, a refused action and OK. The document
// kept is then compared with a run given the same options and a run of the recipe, and finally
// undone and redone.
TEST(StudioCall, OpenSetTumbleBackOkUndoRedoMakesWhatTheCommandMakes) {
    TempFolder folder;
    ServedStudio studio;
    auto opened = posted(studio, "/api/filters/weftblend/open", "{\"seed\": 4242}");
    ASSERT_EQ(opened["status"], 200) << opened.dump();
    ASSERT_FALSE(opened["dialog"].is_null());
    EXPECT_EQ(opened["dialog"]["seed"], 4242);
    const std::string atOpen = svgOf(studio);

    // The value travels as text even for a number. This action matches --set 8=40 on the command
    // line below.
    auto set = posted(studio, "/api/dialog/actions", R"({"set": {"id": 8, "value": "40"}})");
    ASSERT_EQ(set["status"], 200) << set.dump();
    EXPECT_GT(set["revision"].get<int>(), opened["revision"].get<int>());
    const std::string afterSet = svgOf(studio);
    EXPECT_NE(afterSet, atOpen);  // Lines changed the preview

    EXPECT_FALSE(set.contains("svg"));  // the picture comes only when asked for
    // Asked for, the answer carries the new picture, as GET /api/document.svg draws it.
    auto tumbled = posted(studio, "/api/dialog/actions?with=svg", R"({"click": "Tumble"})");
    ASSERT_EQ(tumbled["status"], 200) << tumbled.dump();
    // The two entries are the set and the Tumble; refused actions add none.
    EXPECT_EQ(tumbled["dialog"]["history"].size(), 2u);
    EXPECT_NE(svgOf(studio), afterSet);
    EXPECT_EQ(tumbled["svg"], svgOf(studio));

    // With an empty body the step back drops just the last action, the Tumble, and the set stays
    // in force.
    auto back = posted(studio, "/api/dialog/back?with=svg", "");
    ASSERT_EQ(back["status"], 200) << back.dump();
    EXPECT_EQ(back["dialog"]["history"].size(), 1u);
    EXPECT_EQ(svgOf(studio), afterSet);  // the earlier preview, exactly
    EXPECT_EQ(back["svg"], afterSet);
    EXPECT_EQ(nlohmann::json::parse(studio.get("/api/state?with=svg")->body)["svg"], afterSet);
    // Entry 0 is the set, and its picture shows the document after that action, not before it.
    auto thumbnail = studio.get("/api/history/0.svg");
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->body, afterSet);

    // A wrong action is refused and leaves the dialog as it was.
    auto wrong = posted(studio, "/api/dialog/actions", R"({"set": {"id": 8, "value": "many"}})");
    EXPECT_EQ(wrong["status"], 400);
    EXPECT_EQ(svgOf(studio), afterSet);

    auto ok = posted(studio, "/api/dialog/ok", "");
    ASSERT_EQ(ok["status"], 200) << ok.dump();
    EXPECT_TRUE(ok["dialog"].is_null());
    EXPECT_TRUE(ok["undo"]["canUndo"]);
    auto after = posted(studio, "/api/dialog/actions", R"({"click": "Tumble"})");
    EXPECT_EQ(after["status"], 409);  // the dialog has ended

    const std::string made = studio.get("/api/document?format=json")->body;
    // The step back removed the Tumble, so the matching command has only the set, with the seed
    // given at open.
    const auto run =
        runNql("run weftblend --seed 4242 --set 8=40 -o " + (folder / "run.json").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(made, fileText(folder / "run.json"));

    // The recipe replays to the same bytes.
    std::ofstream(folder / "recipe.json") << studio.get("/api/recipe")->body;
    const auto replay = runNql("run --recipe " + (folder / "recipe.json").string() + " -o " +
                               (folder / "replay.json").string());
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(made, fileText(folder / "replay.json"));

    auto undone = posted(studio, "/api/undo", "");
    ASSERT_EQ(undone["status"], 200);
    EXPECT_TRUE(undone["undo"]["canRedo"]);
    // A cancelled run writes the document as it was before the filter, which is what undo must
    // bring back. Its seed, 1 instead of 4242, must make no difference.
    const auto start =
        runNql("run weftblend --cancel --seed 1 -o " + (folder / "start.json").string());
    ASSERT_EQ(start.status, 0) << start.output;
    EXPECT_EQ(studio.get("/api/document?format=json")->body, fileText(folder / "start.json"));

    auto redone = posted(studio, "/api/redo", "");
    ASSERT_EQ(redone["status"], 200);
    EXPECT_EQ(studio.get("/api/document?format=json")->body, made);
}

TEST(StudioCall, BackToAHistoryEntryReplaysTheCallWithTheActionsUpToIt) {
    ServedStudio studio;
    ASSERT_EQ(posted(studio, "/api/filters/weftblend/open", "{\"seed\": 77}")["status"], 200);
    const std::string atOpen = svgOf(studio);
    ASSERT_EQ(
        posted(studio, "/api/dialog/actions", R"({"set": {"id": 8, "value": "30"}})")["status"],
        200);
    const std::string afterSet = svgOf(studio);
    // The history now holds four entries: the set at index 0 and the Tumbles at 1 to 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(posted(studio, "/api/dialog/actions", R"({"click": "Tumble"})")["status"], 200);
    }
    const std::string last = svgOf(studio);

    // The current entry: nothing to go back to, the dialog stays as it is.
    auto here = posted(studio, "/api/dialog/back", R"({"to": 3})");
    ASSERT_EQ(here["status"], 200) << here.dump();
    EXPECT_EQ(here["dialog"]["history"].size(), 4u);
    EXPECT_EQ(svgOf(studio), last);

    // "to" names the entry that stays as the last one. Index 0 therefore keeps the set and drops
    // the three Tumbles, leaving one entry and not an empty history.
    auto toSet = posted(studio, "/api/dialog/back", R"({"to": 0})");
    ASSERT_EQ(toSet["status"], 200) << toSet.dump();
    ASSERT_EQ(toSet["dialog"]["history"].size(), 1u);
    EXPECT_EQ(toSet["dialog"]["history"][0]["action"]["set"]["value"], "30");
    EXPECT_EQ(svgOf(studio), afterSet);

    // With one entry left, 0 is the only index in range: 1 is past the end and -1 before the
    // beginning. Of words, "end" is refused, while "start" is accepted below.
    for (const char* beyond : {R"({"to": 1})", R"({"to": -1})", R"({"to": "end"})"}) {
        EXPECT_EQ(posted(studio, "/api/dialog/back", beyond)["status"], 400) << beyond;
    }
    EXPECT_EQ(svgOf(studio), afterSet);  // refused, nothing changed

    // "start" goes back to before entry 0, a state no index can name, so the history is empty and
    // the picture is the one from the opening.
    auto toStart = posted(studio, "/api/dialog/back", R"({"to": "start"})");
    ASSERT_EQ(toStart["status"], 200) << toStart.dump();
    EXPECT_TRUE(toStart["dialog"]["history"].empty());
    EXPECT_EQ(svgOf(studio), atOpen);

    // What OK keeps then is what the command makes with the actions left.
    ASSERT_EQ(
        posted(studio, "/api/dialog/actions", R"({"set": {"id": 8, "value": "30"}})")["status"],
        200);
    ASSERT_EQ(posted(studio, "/api/dialog/ok", "")["status"], 200);
    TempFolder folder;
    // The earlier set and the Tumbles are gone from the call, so one --set with the same seed must
    // give the same bytes.
    const auto run =
        runNql("run weftblend --seed 77 --set 8=30 -o " + (folder / "run.json").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(studio.get("/api/document?format=json")->body, fileText(folder / "run.json"));
}

// Plays the part of a page that keeps its own copy of the items. It sends the version of that
// copy, gets back only the entries that differ, and patches them in.
TEST(StudioCall, AnAnswerCanListOnlyTheItemsChangedSinceTheOnesThePageHolds) {
    ServedStudio studio;
    auto opened = posted(studio, "/api/filters/weftblend/open", "{\"seed\": 8}");
    ASSERT_EQ(opened["status"], 200);
    nlohmann::json held = opened["dialog"]["items"];
    // The version belongs to the items copied on the line above; the two must be taken from the
    // same answer, or the changes would be applied to the wrong base.
    const std::string version = std::to_string(opened["dialog"]["itemsVersion"].get<uint64_t>());

    auto set = posted(studio, "/api/dialog/actions?with=svg&items=" + version,
                      R"({"set": {"id": 8, "value": "40"}})");
    ASSERT_EQ(set["status"], 200) << set.dump();
    EXPECT_FALSE(set["dialog"].contains("items"));
    // Only the item that was set may be listed. An answer with more entries would still patch
    // correctly, but this test fails on it.
    ASSERT_EQ(set["dialog"]["changed"].size(), 1u) << set["dialog"]["changed"].dump();
    EXPECT_EQ(set["dialog"]["changed"][0]["item"]["id"], 8);
    EXPECT_EQ(set["dialog"]["changed"][0]["item"]["value"], "40");
    // "index" is the place in the items array, which is separate from the item's id: the entry for
    // id 8 goes where its index says. The patched copy must then equal the full list from the
    // state.
    for (const auto& entry : set["dialog"]["changed"])
        held[entry["index"].get<size_t>()] = entry["item"];
    EXPECT_EQ(held, studio.state()["dialog"]["items"]);

    // A version the studio did not make gets the whole dialog; one that is not a number, 400.
    auto unknown =
        posted(studio, "/api/dialog/actions?items=999999", R"({"set": {"id": 8, "value": "41"}})");
    ASSERT_EQ(unknown["status"], 200);
    // The action itself is still carried out; only the form of the answer falls back to the full
    // list.
    EXPECT_EQ(unknown["dialog"]["items"], studio.state()["dialog"]["items"]);
    EXPECT_EQ(posted(studio, "/api/dialog/actions?items=x", R"({"click": "Tumble"})")["status"],
              400);
}

TEST(StudioCall, ASecondOpenWhileADialogIsOpenIsRefused) {
    ServedStudio studio;
    ASSERT_EQ(posted(studio, "/api/filters/weftblend/open", "{\"seed\": 1}")["status"], 200);
    auto second = posted(studio, "/api/filters/rampcraft/open", "{\"seed\": 1}");
    EXPECT_EQ(second["status"], 409);
    // Undo is refused too while the dialog is open, with the same 409 as the second open.
    EXPECT_EQ(posted(studio, "/api/undo", "")["status"], 409);
    // The first dialog must still be there after both refusals.
    EXPECT_EQ(studio.state()["dialog"]["filter"], "weftblend");
}

TEST(StudioCall, StoppingWithADialogOpenCancelsIt) {
    ServedStudio studio;
    const std::string before = studio.get("/api/document?format=json")->body;
    ASSERT_EQ(posted(studio, "/api/filters/weftblend/open", "{\"seed\": 3}")["status"], 200);
    ASSERT_EQ(posted(studio, "/api/dialog/actions", R"({"click": "Tumble"})")["status"], 200);
    // stop() joins the session thread, which fills in the final document just before it ends, so
    // finalJson() may be read only after this call.
    studio.stop();
    EXPECT_EQ(studio.finalJson(), before);
}

TEST(StudioCall, CancelLeavesTheDocumentAsItWasAndTheRecipeSaysSo) {
    ServedStudio studio;
    const std::string before = studio.get("/api/document?format=json")->body;
    ASSERT_EQ(posted(studio, "/api/filters/weftblend/open", "{\"seed\": 5}")["status"], 200);
    ASSERT_EQ(posted(studio, "/api/dialog/actions", R"({"click": "Tumble"})")["status"], 200);
    ASSERT_EQ(posted(studio, "/api/dialog/cancel", "")["status"], 200);
    EXPECT_EQ(studio.get("/api/document?format=json")->body, before);
    const auto recipe = nlohmann::json::parse(studio.get("/api/recipe")->body);
    // A cancelled call still leaves a recipe, which records the seed and how the dialog ended.
    EXPECT_EQ(recipe["finish"], "cancel");
    EXPECT_EQ(recipe["seed"], 5);
}

TEST(StudioCall, RampcraftRunsOnTheSelectionWithAPick) {
    TempFolder folder;
    ServedStudio studio;
    // The selection has to be made before the filter opens, since the filter works on it.
    ASSERT_EQ(posted(studio, "/api/select", R"({"ids": [2]})")["status"], 200);
    EXPECT_EQ(studio.state()["selection"], nlohmann::json::array({2}));
    auto opened = posted(studio, "/api/filters/rampcraft/open", "{\"seed\": 9}");
    ASSERT_EQ(opened["status"], 200) << opened.dump();
    // 0 means that no button was found; the assertion after the loop relies on this.
    int pickId = 0;
    for (const auto& item : opened["dialog"]["items"]) {
        // value() supplies false for items that have no "pick" key, and "visible" is read only for
        // those where it is true. The first visible pick button is taken.
        if (item.value("pick", false) && item["visible"].get<bool>()) {
            pickId = item["id"];
            break;
        }
    }
    ASSERT_NE(pickId, 0) << "the effects dialog shows a pick button";
    // The id is known only at run time, so the text is put together here. An id of 12 would give
    // {"pick": {"id": 12, "x": 120, "y": 200}}.
    const std::string pick =
        R"({"pick": {"id": )" + std::to_string(pickId) + R"(, "x": 120, "y": 200}})";
    auto picked = posted(studio, "/api/dialog/actions", pick);
    ASSERT_EQ(picked["status"], 200) << picked.dump();
    ASSERT_EQ(posted(studio, "/api/dialog/ok", "")["status"], 200);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the command reads it.
    std::ofstream(folder / "recipe.json") << studio.get("/api/recipe")->body;
    // The selection is the document's: the replay starts from the same selected document.
    std::ofstream(folder / "start.json") << [&] {
        // Undoing the filter exposes the document it started from. The redo after this statement
        // is needed because the last comparison reads the filter's result from the studio again.
        posted(studio, "/api/undo", "");
        return studio.get("/api/document?format=json")->body;
    }();
    posted(studio, "/api/redo", "");
    const auto replay =
        runNql("run --recipe " + (folder / "recipe.json").string() + " --in " +
               (folder / "start.json").string() + " -o " + (folder / "replay.json").string());
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(studio.get("/api/document?format=json")->body, fileText(folder / "replay.json"));
}

}  // namespace
}  // namespace nql::testing
