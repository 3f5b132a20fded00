// Damaged and hostile files: each gives a clear error or warnings, and none crashes, hangs or
// takes memory without bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/io/svg_import/svg_import_limits.h"
#include "tests/svg_import/import_fixture.h"

namespace nql::io {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::fixturePath;
using ::testing::HasSubstr;
using testing::importFixture;
using testing::pathsOf;

// The fixture's name does double duty: it locates the file and must also appear in the error. The
// message is a fragment, not the full text.
struct ErrorCase {
    const char* fixture;
    const char* message;
};

// Names the fixture in GoogleTest's output instead of dumping the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.fixture;
}

class UnreadableFileTest : public ::testing::TestWithParam<ErrorCase> {};

// Calls the reader directly, because importFixture would report the expected error as a test
// failure.
TEST_P(UnreadableFileTest, IsAnErrorNamingTheFile) {
    const auto read = readSvgDocument(fixturePath(GetParam().fixture));
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error().message, HasSubstr(GetParam().fixture));
    EXPECT_THAT(read.error().message, HasSubstr(GetParam().message));
}

// The three cases stop at different stages: parsing the XML, checking the outermost element and
// opening the file.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(ErrorCase{"unbalanced.svg",
                                "line 4: not well-formed XML: Start-end tags mismatch"},
                      ErrorCase{"not_svg.xml", "the outermost element is <html>"},
                      ErrorCase{"no_such_file.svg", "cannot open"}));

// The entity reference stays as literal text, which is no paint, so the attribute is dropped with
// a warning and the fill becomes the inherited one, black by default in SVG. Expanding nested
// entities instead would multiply the text at each level.
TEST(DamagedFileTest, DeclaredEntitiesAreNotExpanded) {
    const SvgImport read = importFixture("billion_laughs.svg");
    const auto paths = pathsOf(read.document);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->style.fill.color, (doc::Color{doc::RgbColor{0, 0, 0}}))
        << "the fill inherits";
    EXPECT_THAT(read.warnings, Contains(HasSubstr("entity declarations are ignored")));
    EXPECT_THAT(read.warnings, Contains(HasSubstr("fill: \"&lol9;\" cannot be read")));
}

// 1e400 is beyond the largest double, about 1.8e308, so it cannot be stored as a finite length.
// Numbers that do fit a double can still lie outside what the document accepts, and these have a
// warning of their own.
TEST(DamagedFileTest, HugeNumbersAreRefusedAndTheRestIsRead) {
    const SvgImport read = importFixture("huge_numbers.svg");
    // The path up to its refused number, and the one ordinary rectangle.
    const auto paths = pathsOf(read.document);
    ASSERT_EQ(paths.size(), 2u) << testing::joined(read.warnings);
    EXPECT_EQ(paths[0]->segments.size(), 2u);
    EXPECT_THAT(read.warnings, Contains(HasSubstr("width=\"1e400\" is not a length")));
    EXPECT_THAT(read.warnings, Contains(HasSubstr("a command is missing numbers")));
    EXPECT_THAT(read.warnings,
                Contains(HasSubstr("reaches beyond the coordinates the document takes")));
}

// Bad data ends a shape where it goes wrong but does not discard it: both shapes stay with the two
// segments read before the fault, and the warning says which element and where.
TEST(DamagedFileTest, MissingNumbersKeepWhatComesBefore) {
    const SvgImport read = importFixture("missing_numbers.svg");
    const auto paths = pathsOf(read.document);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]->segments.size(), 2u);
    EXPECT_EQ(paths[1]->segments.size(), 2u);
    EXPECT_THAT(
        read.warnings,
        Contains(HasSubstr("<path>: path data, character 18: a command is missing numbers")));
    EXPECT_THAT(read.warnings, Contains(HasSubstr("<polygon>: points: expected pairs of numbers")));
}

// Three kinds of broken link are told apart: a fill naming no element, an href naming no gradient,
// and a gradient reaching itself. The last must be cut or following the chain would not end. Its
// message also shows that a repeated warning is counted, not listed again.
TEST(DamagedFileTest, BrokenGradientReferencesAreWarnedAbout) {
    const SvgImport read = importFixture("gradient_references.svg");
    // Only the gradient that refers to itself still has stops of its own to paint with.
    const auto paths = pathsOf(read.document);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<doc::GradientFill>(paths[0]->style.fill.color));
    EXPECT_THAT(read.warnings, Contains(HasSubstr("url(#missing) names no element")));
    EXPECT_THAT(read.warnings,
                Contains(HasSubstr("refers to itself through href; the cycle is cut (2 times)")));
    EXPECT_THAT(read.warnings,
                Contains(HasSubstr("refers to \"#nowhere\", which is no gradient of the file")));
}

// Reserves the exact final size first, since the tests below build strings of several megabytes.
// Zero times gives an empty string.
std::string repeated(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// The rectangle inside the groups is skipped and the one after them is read, so the count of 1
// shows that the reader finds its way back to the outer level. At 200,000 groups the file stays
// under the element limit, which would otherwise refuse it before the depth limit came into play.
TEST(DamagedFileTest, AbsurdNestingIsCutAtTheDepthLimit) {
    const size_t depth = 200000;
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\">" + repeated("<g>", depth) +
                            "<rect width=\"1\" height=\"1\"/>" + repeated("</g>", depth) +
                            "<rect width=\"2\" height=\"2\"/></svg>";
    auto read = parseSvgDocument(svg, "deep.svg");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->document.artCount(), 1u);
    EXPECT_THAT(read->warnings, Contains(HasSubstr("nested more than 256 deep are skipped")));
}

// The children of the svg element are the first level: a shape inside 255 groups is at the 256th.
TEST(DamagedFileTest, TheLastLevelOfNestingIsReadAndTheNextIsNot) {
    for (const size_t groups : {size_t{255}, size_t{256}}) {
        SCOPED_TRACE(groups);
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\">" +
                                repeated("<g>", groups) + "<rect width=\"1\" height=\"1\"/>" +
                                repeated("</g>", groups) + "</svg>";
        auto read = parseSvgDocument(svg, "deep.svg");
        ASSERT_TRUE(read) << read.error().message;
        // With 255 groups the shape is imported without a warning; one group more loses it and
        // gives exactly one.
        const bool within = groups == 255;
        EXPECT_EQ(read->document.artCount(), within ? 1u : 0u);
        EXPECT_EQ(read->warnings.size(), within ? 0u : 1u) << testing::joined(read->warnings);
    }
}

// A gradient's first 10,000 stops are read; a 10,001st is left out with a warning.
TEST(DamagedFileTest, StopsPastTheLimitAreLeftOut) {
    // Runs just at the limit and just past it; both must end with 10,000 stops, and the warning
    // alone tells them apart. Dividing by the count keeps the offsets rising and below 1.
    for (const size_t count : {size_t{10000}, size_t{10001}}) {
        SCOPED_TRACE(count);
        std::string stops;
        for (size_t i = 0; i < count; ++i) {
            stops += "<stop offset=\"" + std::to_string(i / double(count)) + "\"/>";
        }
        auto read = parseFirstSvgGradient(
            "<svg><linearGradient id=\"g\">" + stops + "</linearGradient></svg>", "stops.svg");
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(read->gradient.stops.size(), 10000u);
        if (count == 10000) {
            EXPECT_THAT(read->warnings, ::testing::IsEmpty()) << testing::joined(read->warnings);
        } else {
            EXPECT_THAT(read->warnings,
                        ElementsAre(HasSubstr("only the first 10000 stops are read")));
        }
    }
}

// The svg element counts too, so the limit's number of groups makes a file one element too large.
// This is an error for the whole file, unlike the shape limit below, which keeps what fits.
TEST(DamagedFileTest, TooManyElementsAreRefusedBeforeParsing) {
    const std::string svg = "<svg>" + repeated("<g/>", svg::maxElements) + "</svg>";
    auto read = parseSvgDocument(svg, "crowded.svg");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message,
              "crowded.svg: more than 1000000 elements, more than nql reads as SVG");
}

// Five shapes too many still leave the file far below the element limit, so the shape limit is the
// one that acts.
TEST(DamagedFileTest, ShapesPastTheLimitAreLeftOutWithAWarning) {
    const std::string svg =
        "<svg>" + repeated("<rect width=\"1\" height=\"1\"/>", svg::maxPaths + 5) + "</svg>";
    auto read = parseSvgDocument(svg, "many.svg");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->document.artCount(), svg::maxPaths);
    EXPECT_THAT(read->warnings, Contains(HasSubstr("only the first 100000 shapes are imported")));
}

// Every id and every element name here is new, so the warnings would be 1,000 different texts.
// They must come down to two lines, one for the references and one for the unknown elements;
// otherwise a file could make the list as long as it liked.
TEST(DamagedFileTest, WarningsOfEndlesslyNewKindsShareOneLine) {
    std::string svg = "<svg>";
    for (int i = 0; i < 500; ++i)
        svg += "<rect width=\"1\" height=\"1\" fill=\"url(#g" + std::to_string(i) + ")\"/>";
    for (int i = 0; i < 500; ++i) svg += "<made-up" + std::to_string(i) + "/>";
    auto read = parseSvgDocument(svg + "</svg>", "noisy.svg");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->warnings.size(), 2u) << testing::joined(read->warnings);
    EXPECT_THAT(read->warnings[0], HasSubstr("(500 times)"));
}

}  // namespace
}  // namespace nql::io
