// `nql serve` and `nql run --recipe` as a user runs them.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <httplib.h>

#include "tests/cli/nql_process.h"

extern char** environ;

namespace nql::testing {
namespace {

namespace fs = std::filesystem;

struct Served {
    pid_t pid = 0;
    std::string firstLine;
};

// Spawns the built binary with its standard output on a pipe and reads one line from it, so the
// caller gets the process id together with the printed address. The child is still running on
// return; the caller ends and reaps it through exitStatusAfter.
Served startServe() {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string bin = NQL_BUILT_BIN;
    // Port 0 lets the system choose a free port, so the real number is known only from the printed
    // line.
    char* argv[] = {bin.data(), const_cast<char*>("serve"), const_cast<char*>("--port"),
                    const_cast<char*>("0"), nullptr};
    Served served;
    posix_spawn(&served.pid, bin.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the read. While it is open, a child that
    // dies before printing a newline would give no end of file, and the loop below would hang.
    close(out[1]);
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') served.firstLine += c;
    close(out[0]);
    return served;
}

// The exit status after the signal; -1 for a server that has not ended within 30 s (it is
// then killed) or did not exit normally.
int exitStatusAfter(pid_t pid, int signal) {
    kill(pid, signal);
    int status = 0;
    // 3000 rounds of 10 ms make the 30 s. WNOHANG lets waitpid return at once while the child
    // still runs, so the loop can give up.
    for (int waited = 0; waited < 3000; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    // SIGKILL cannot be caught or ignored, so the blocking waitpid after it returns and reaps the
    // child.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(ServeCommand, PrintsItsAddressWithAFreshTokenAndStopsCleanlyOnInterrupt) {
    const Served served = startServe();
    ASSERT_GT(served.pid, 0);
    std::smatch match;
    // The first group is the port and the second the token of 32 hex digits; both are needed for
    // the requests below.
    ASSERT_TRUE(std::regex_match(served.firstLine, match,
                                 std::regex(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{32}))")))
        << served.firstLine;
    const int port = std::stoi(match[1]);
    const std::string token = match[2];
    httplib::Client client("127.0.0.1", port);
    auto page = client.Get(("/?token=" + token).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // This leaves a dialog open on the server, so the interrupt arrives in the middle of a filter
    // call.
    auto opened = client.Post("/api/filters/weftblend/open", {{"X-NQL-Token", token}}, "{}",
                              "application/json");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->status, 200);
    // An interrupt with the dialog open cancels it and ends the run well.
    EXPECT_EQ(exitStatusAfter(served.pid, SIGINT), 0);

    const Served second = startServe();
    ASSERT_GT(second.pid, 0);
    EXPECT_NE(second.firstLine, served.firstLine);
    // SIGTERM must end the server with status 0 as well, here with no dialog open.
    EXPECT_EQ(exitStatusAfter(second.pid, SIGTERM), 0);
}

TEST(RecipeOption, RefusesWhatItCannotReplay) {
    // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/nql-recipe-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    // A valid recipe without actions. Some cases below join it to an argument it conflicts with,
    // and the last run replays it alone.
    const std::string good = write(
        "good.json",
        R"({"nql": "recipe", "version": 1, "filter": "QP27_Weftblend", "seed": 3, "actions": []})");
    struct Case {
        std::string arguments;
        // A part of the message that must occur somewhere in the output, not the whole of it.
        std::string says;
    };
    const Case cases[] = {
        {"run --recipe " + (folder / "none.json").string(), "no such recipe file"},
        {"run --recipe " + write("notjson.json", "{"), "not a readable recipe"},
        {"run --recipe " + write("other.json", R"({"nql": "document"})"), "not a recipe"},
        {"run --recipe " + write("v2.json", R"({"nql": "recipe", "version": 2})"), "version 1"},
        {"run --recipe " +
             write("action.json", R"({"nql": "recipe", "version": 1, "filter": "QP27_Weftblend",
                                     "seed": 1, "actions": [{"press": 3}]})"),
         "action 0: unknown action"},
        {"run --recipe " +
             write("seed.json",
                   R"({"nql": "recipe", "version": 1, "filter": "QP27_Weftblend", "seed": -4})"),
         "\"seed\""},
        {"run --recipe " + good + " --seed 4", "cannot go with it"},
        {"run --recipe " + good + " --click Tumble", "cannot go with it"},
        {"run rampcraft --recipe " + good, "the recipe is for QP27_Weftblend"},
        {"run", "name the FILTER"},
    };
    for (const Case& c : cases) {
        const auto outcome = runNql(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.arguments << "\n"
                                                                  << outcome.output;
    }
    // The same recipe without a conflicting argument is accepted, so those refusals come from what
    // was added to it. The run must report seed 3, the recipe's own.
    const auto replay = runNql("run --recipe " + good + " -o " + (folder / "out.json").string());
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("seed 3"), std::string::npos) << replay.output;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace nql::testing
