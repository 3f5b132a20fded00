// What a run writes is whole, all or none, and where it was asked: outputs that cannot all take
// their places, a full standard output, option values that would swallow the arguments after
// them, one file spelled two ways, and many runs writing one file at once.
#include <gtest/gtest.h>

#include "tests/cli/nql_process.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nql::testing::NqlOutcome;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SafeOutputs : ::testing::Test {
    TempFolder temp;  // unique, so runs of the tests from two builds at once never meet
    fs::path folder = temp.path();
    std::string file(const std::string& name) const { return (folder / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary | std::ios::trunc) << text;
    }
    // A shell script run in the test's folder, with $NQL the built command; its standard error
    // is what it shows.
    NqlOutcome shell(const std::string& script) const {
        const std::string command =
            "cd '" + folder.string() + "' && NQL='" + NQL_BUILT_BIN + "' && { " + script + "; }";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
};

// Every place is looked at before any output takes one: a folder where the last output goes
// leaves the first output, and the parameter file, as they were.
TEST_F(SafeOutputs, OutputsTakeTheirPlacesOnlyWhenEveryOneCan) {
    fs::create_directories(folder / "folder.svg");
    write("earlier.json", "earlier");
    ASSERT_EQ(nql::testing::runNql("run weftblend --seed 1 --params " + file("w.params")).status,
              0);
    const std::string paramsBefore = readFile(file("w.params"));
    const NqlOutcome run =
        nql::testing::runNql("run weftblend --seed 1 --set 8=33 --params " + file("w.params") +
                             " -o " + file("earlier.json") + " -o " + file("folder.svg"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("folder.svg: is a folder"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(file("earlier.json")), "earlier");
    EXPECT_EQ(readFile(file("w.params")), paramsBefore);
}

// The parameter file is one of the run's outputs: when it cannot be written, no output is.
TEST_F(SafeOutputs, AParameterFileThatCannotBeWrittenStopsTheOutputs) {
    write("earlier.json", "earlier");
    const NqlOutcome run =
        nql::testing::runNql("run weftblend --seed 1 --params " + file("no-such-folder/w.params") +
                             " -o " + file("earlier.json"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("w.params: cannot write"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(file("earlier.json")), "earlier");
}

// Standard output is written like a file: a full one is an error, for every verb that prints.
TEST_F(SafeOutputs, AFullStandardOutputIsAnError) {
    for (const char* arguments : {"run weftblend --seed 1 -o -", "info weftblend",
                                  "about rampcraft", "controls weftblend"}) {
        const NqlOutcome run = shell(std::string("$NQL ") + arguments + " 2>&1 >/dev/full");
        EXPECT_EQ(run.status, 1) << arguments << ": " << run.output;
        EXPECT_NE(run.output.find("nql: standard output: cannot write: No space left on device"),
                  std::string::npos)
            << arguments << ": " << run.output;
    }
}

// An option's value never takes the arguments after it: a list of separators, or an option
// where a value should be, is refused and nothing is written.
TEST_F(SafeOutputs, OptionValuesDoNotSwallowTheArgumentsAfterThem) {
    write("in.svg",
          "<svg xmlns='http://www.w3.org/2000/svg'><rect id='r' width='9' height='9'/></svg>");
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"run weftblend --seed 1 --in in.svg --select , -o a.json",
         "--select ',': the list names nothing"},
        {"convert in.svg --select=' , ' -o a.json", "--select ' , ': the list names nothing"},
        {"convert in.svg --select -o a.json", "--select: '-o' is an option, not its value"},
        {"convert in.svg -o -a.json", "-o: '-a.json' is an option, not its value"},
    };
    for (const auto& c : cases) {
        const NqlOutcome run = shell(std::string("$NQL ") + c.arguments + " 2>&1");
        EXPECT_EQ(run.status, 1) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
        EXPECT_FALSE(fs::exists(file("a.json"))) << c.arguments;
        EXPECT_FALSE(fs::exists(file("-a.json"))) << c.arguments;
    }
    const NqlOutcome meant = shell("$NQL convert in.svg --out=-a.json 2>&1");
    EXPECT_EQ(meant.status, 0) << meant.output;
    EXPECT_TRUE(fs::exists(file("-a.json")));
}

// Two spellings of one file that does not exist yet, in the folder the command runs in.
TEST_F(SafeOutputs, OneNewFileSpelledTwoWaysIsNamedTwice) {
    fs::create_directories(folder / "sub");
    for (const char* outputs :
         {"-o d.json -o ./d.json", "-o d.json -o sub/../d.json", "-o d.json --params ./d.json"}) {
        const NqlOutcome run =
            shell(std::string("$NQL run weftblend --seed 1 ") + outputs + " 2>&1");
        EXPECT_EQ(run.status, 1) << outputs << ": " << run.output;
        EXPECT_NE(run.output.find("d.json: named"), std::string::npos)
            << outputs << ": " << run.output;
        EXPECT_FALSE(fs::exists(file("d.json"))) << outputs;
    }
}

// Sixteen runs writing one file at once: none fails for it, the file is one run's whole
// document, and nothing is left beside it.
TEST_F(SafeOutputs, RunsWritingOneFileAtOnceEachWriteItWhole) {
    const NqlOutcome runs = shell(
        "for seed in $(seq 16); do ($NQL run weftblend --seed $seed -o shared.json >/dev/null 2>&1 "
        "|| echo \"run $seed failed\") & done; wait");
    EXPECT_EQ(runs.output, "");
    const auto written = nlohmann::json::parse(readFile(file("shared.json")), nullptr, false);
    EXPECT_FALSE(written.is_discarded());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
