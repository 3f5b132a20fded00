// SVG files and gradient files on the command line: nql convert between every input and output,
// and nql run with --in FILE.svg, --select and --gradient.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/cli/nql_process.h"
#include "tests/support/temp_folder.h"

namespace {

using nql::testing::NqlOutcome;
using ::testing::HasSubstr;
using ::testing::Not;

// The arguments travel as one string, so a value holding spaces or a leading # has to bring its
// own quotes, as 'rect, circle' does below.
NqlOutcome nql(const std::string& arguments) {
    return nql::testing::runNql(arguments);
}

// The path starts from this source file: two parent_path steps lead from tests/cli/ up to tests/,
// then down to svg_import/fixtures. Moving this file to another depth breaks it, and the source
// tree has to be present when the tests run.
std::string svgFixture(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "svg_import" /
            "fixtures" / name)
        .string();
}

// Takes the same two steps up as svgFixture, but then goes to io/fixtures.
std::string ggrFixture(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "io" / "fixtures" / name)
        .string();
}

// The last argument turns exceptions off, so a missing or malformed file gives a discarded value
// instead of a throw. Indexing such a value by key still throws, which is why callers assert the
// exit status before they read the file.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

struct SvgInput : ::testing::Test {
    TempFolder temp;
    // Initialised from temp, so it must stay declared after it.
    std::filesystem::path folder = temp.path();
    std::string file(const std::string& name) const { return (folder / name).string(); }
    // The name of the gradient the current fill paints with.
    static std::string currentGradientName(const nlohmann::json& document) {
        // The document is const, so these lookups cannot add a missing key: currentStyle, fill and
        // color have to be there. Only kind has a fallback, and a colour without it counts as no
        // gradient.
        const auto& color = document["currentStyle"]["fill"]["color"];
        if (color.value("kind", "") != "gradient") return "";
        // The fill refers to its gradient by id, so the name has to be looked up in the document's
        // list. An id that matches none ends in the empty string, which differs from every name
        // the tests expect.
        for (const auto& gradient : document["gradients"]) {
            if (gradient["id"] == color["gradient"]) return gradient["name"];
        }
        return "";
    }
};

TEST_F(SvgInput, ConvertReadsSvgAndWritesEveryOutput) {
    const NqlOutcome convert =
        nql("convert " + svgFixture("gradients.svg") + " -o " + file("a.json") + " -o " +
            file("a.svg") + " -o " + file("a.png") + " -o " + file("a.pdf"));
    // Has to stop the test here, because file_size throws for a file that does not exist.
    ASSERT_EQ(convert.status, 0) << convert.output;
    for (const char* name : {"a.json", "a.svg", "a.png", "a.pdf"}) {
        EXPECT_GT(std::filesystem::file_size(file(name)), 0u) << name;
    }
    EXPECT_EQ(readJson(file("a.json"))["art"].size(), 5u);
    // What the document cannot hold is said once per kind, naming the file.
    EXPECT_THAT(convert.output, HasSubstr("nql: warning: " + svgFixture("gradients.svg") +
                                          ": spreadMethod \"reflect\" is not kept"));

    // Our own SVG reads back as the same document, without warnings.
    const NqlOutcome again = nql("convert " + file("a.svg") + " -o " + file("b.json"));
    // The second conversion reads the a.svg that the first one wrote, so b.json has been through
    // SVG once more than a.json.
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_THAT(again.output, Not(HasSubstr("warning")));
    // The two documents are compared by their number of art objects and of gradients.
    const nlohmann::json a = readJson(file("a.json")), b = readJson(file("b.json"));
    EXPECT_EQ(a["art"].size(), b["art"].size());
    EXPECT_EQ(a["gradients"].size(), b["gradients"].size());
}

TEST_F(SvgInput, RunSelectsTheNamedElementsOnly) {
    // The list is two ids with a space after the comma. The space is not part of the second id,
    // since the circle is found and selected as well.
    const NqlOutcome run = nql("run weftblend --seed 5 --in " + svgFixture("shapes.svg") +
                               " --select 'rect, circle' -o " + file("out.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json document = readJson(file("out.json"));
    // The loop below reads entries 0 to 7, so a shorter art list must end the test first.
    ASSERT_GE(document["art"].size(), 8u);
    std::vector<bool> selected;
    // An object without a selected key counts as not selected. With the two ids given, entries 0
    // and 2 come out true and the other six false.
    for (size_t i = 0; i < 8; ++i) selected.push_back(document["art"][i].value("selected", false));
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true, false, false, false, false, false}));
}

TEST_F(SvgInput, SelectNeedsAnSvgInput) {
    const NqlOutcome bare = nql("run weftblend --seed 5 --select a -o " + file("out.json"));
    EXPECT_EQ(bare.status, 1);
    EXPECT_THAT(bare.output, HasSubstr("--select names elements of an SVG input"));
    // The second refusal needs a JSON document as input, so a plain run makes one first. This
    // shows that having an input is not enough: it must be an SVG.
    ASSERT_EQ(nql("run weftblend --seed 5 -o " + file("in.json")).status, 0);
    const NqlOutcome json =
        nql("convert " + file("in.json") + " --select a -o " + file("out.json"));
    EXPECT_EQ(json.status, 1);
    EXPECT_THAT(json.output, HasSubstr("a JSON document keeps its own selection"));
}

TEST_F(SvgInput, GradientOptionSetsTheSourceGradientFromEachKindOfSource) {
    // Each source is paired with the name its gradient gets in the document. A colour list is
    // named after its own text, with "Colours " in front. That list carries inner double quotes
    // because an unquoted word starting with # begins a comment in a shell.
    const std::pair<std::string, std::string> cases[] = {
        {ggrFixture("midpoint_and_hsv.ggr"), "Midpoint and HSV"},
        {svgFixture("gradients.svg"), "base"},
        {"\"#ff0000,#00ff00,#0000ff\"", "Colours #ff0000,#00ff00,#0000ff"},
    };
    for (const auto& [source, name] : cases) {
        SCOPED_TRACE(source);
        // Even with --cancel the run exits with 0 and writes out.json, and the gradient is found
        // in its current fill. Each round overwrites the file of the one before.
        const NqlOutcome run =
            nql("run weftblend --seed 5 --cancel --gradient " + source + " -o " + file("out.json"));
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(currentGradientName(readJson(file("out.json"))), name);
    }
}

// What the input holds that the document cannot is said once: on the error stream, or with
// --json among the summary's warnings (the output is then the summary alone).
TEST_F(SvgInput, InputWarningsGoWithTheSummary) {
    const std::string input = svgFixture("gradients.svg");
    const std::string warning = input + ": spreadMethod \"reflect\" is not kept";
    // Both runs share this command and differ only in --json, so any change in where the warning
    // appears comes from that option.
    const std::string run = "run rampcraft --seed 3 --in " + input + " -o " + file("out.json");
    const NqlOutcome plain = nql(run);
    ASSERT_EQ(plain.status, 0) << plain.output;
    EXPECT_THAT(plain.output, HasSubstr("nql: warning: " + warning));

    const NqlOutcome json = nql(run + " --json");
    ASSERT_EQ(json.status, 0) << json.output;
    // The whole output has to parse as one JSON value, so a warning line printed beside the
    // summary would fail the next check.
    const nlohmann::json summary = nlohmann::json::parse(json.output, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << json.output;
    ASSERT_EQ(summary["warnings"].size(), 1u) << json.output;
    // Inside the summary the text starts with the input's path, without the "nql: warning: "
    // prefix of the plain run.
    EXPECT_THAT(summary["warnings"][0].get<std::string>(), ::testing::StartsWith(warning));
    EXPECT_EQ(summary["outcome"], "done");
}

TEST_F(SvgInput, BadInputsAreRefusedPlainly) {
    // Each command comes with a piece of the message it must give. In 'rect, ' the first id is
    // good, but the comma leaves an empty one behind it, and that refuses the whole list.
    const std::pair<std::string, const char*> cases[] = {
        {"convert " + svgFixture("unbalanced.svg") + " -o " + file("x.json"),
         "line 4: not well-formed XML"},
        {"convert " + svgFixture("not_svg.xml") + " -o " + file("x.json"),
         "cannot read documents of type '.xml'"},
        {"run weftblend --gradient " + file("missing.ggr") + " -o " + file("x.json"),
         "missing.ggr: cannot open"},
        {"run weftblend --gradient palette.txt -o " + file("x.json"),
         "--gradient palette.txt: expected"},
        {"run weftblend --gradient \"#ff0000\" -o " + file("x.json"), "at least two colours"},
        {"run weftblend --gradient " + svgFixture("shapes.svg") + " -o " + file("x.json"),
         "holds no gradient"},
        {"convert " + svgFixture("shapes.svg") + " --select '' -o " + file("x.json"), "--select"},
        {"convert " + svgFixture("shapes.svg") + " --select 'rect, ' -o " + file("x.json"),
         "an empty id"},
    };
    for (const auto& [arguments, message] : cases) {
        const NqlOutcome outcome = nql(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_THAT(outcome.output, HasSubstr(message)) << arguments;
        // The cases share one output name and nothing deletes it between rounds, so a case that
        // wrote x.json would also make the later ones fail here.
        EXPECT_FALSE(std::filesystem::exists(file("x.json"))) << arguments;
    }
}

TEST_F(SvgInput, HelpNamesSvgInputAndGradientSources) {
    // The help is matched in pieces, so its other wording can change without breaking this test.
    const NqlOutcome help = nql("run --help");
    EXPECT_THAT(help.output, HasSubstr(".json, .svg"));
    EXPECT_THAT(help.output, HasSubstr("--gradient"));
    EXPECT_THAT(help.output, HasSubstr("GIMP gradient (.ggr)"));
    EXPECT_THAT(nql("convert --help").output, HasSubstr(".json, .svg"));
}

}  // namespace
