// Gradients and palettes written for other programs: GIMP gradients read back by our own reader,
// GIMP palettes, and the file names the gradients are written under.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "host/io/file_names.h"
#include "host/io/ggr_gradient.h"
#include "host/io/gpl_palette.h"
#include "host/io/gradient_export.h"

namespace nql::io {
namespace {

// The fields run ramp point, midpoint, colour and then opacity, and both positions are percentages
// from 0 to 100. Opacity is left to its default here, so the translucent cases spell their stops
// out.
doc::GradientStop rgb(float at, float r, float g, float b, float mid = 50) {
    return {at, mid, doc::RgbColor{r, g, b}};
}

// The stop as the pictures paint it, to compare what comes back (always RGB) with what went.
struct PaintedStop {
    double at, mid, r, g, b;
};

// stopColor turns whatever colour kind the stop holds into RGB, so a gray or CMYK stop can be
// compared with the RGB stop read back. Opacity is not carried along; expectStopsNear compares it
// from the stops themselves.
PaintedStop painted(const doc::GradientStop& stop) {
    const paint::Rgba c = stopColor(stop);
    return {stop.rampPoint, stop.midPoint, c.r, c.g, c.b};
}

void expectStopsNear(const std::vector<doc::GradientStop>& actual,
                     const std::vector<doc::GradientStop>& expected) {
    // A fatal check, because the loop indexes both lists by the size of the first. It leaves only
    // this helper, not the test that called it.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        const PaintedStop a = painted(actual[i]), e = painted(expected[i]);
        SCOPED_TRACE("stop " + std::to_string(i));
        // Positions and midpoints are percent; the promise is 1/1000 of the whole.
        EXPECT_NEAR(a.at, e.at, 0.1);
        EXPECT_NEAR(a.mid, e.mid, 0.1);
        EXPECT_NEAR(a.r, e.r, 1e-3);
        EXPECT_NEAR(a.g, e.g, 1e-3);
        EXPECT_NEAR(a.b, e.b, 1e-3);
        EXPECT_NEAR(actual[i].opacity, expected[i].opacity, 1e-3);
    }
}

// One gradient to send through the GIMP format, with the stops expected back where they differ
// from those sent.
struct GgrCase {
    const char* label;
    std::vector<doc::GradientStop> stops;
    std::vector<doc::GradientStop> readBack;  // empty: the stops themselves
};

// GoogleTest finds this overload through the parameter's type and prints the label in place of the
// raw contents of the case.
void PrintTo(const GgrCase& c, std::ostream* out) {
    *out << c.label;
}

class GgrOutAndInTest : public ::testing::TestWithParam<GgrCase> {};

// The stops pass through the whole chain: ggrGradientOf builds the segments, formatGgr writes the
// text, parseGgr reads it and documentGradientOf makes stops again. A loss in any step shows up
// here, and so does a warning, since nothing our own writer puts out should cause one.
TEST_P(GgrOutAndInTest, GivesBackEveryStopMidpointAndColour) {
    doc::Gradient gradient{"Out and in", doc::GradientType::linear, GetParam().stops};
    const std::string text = formatGgr(ggrGradientOf(gradient));
    auto ggr = parseGgr(text, "out.ggr");
    ASSERT_TRUE(ggr) << ggr.error().message << "\n" << text;
    const GgrRead read = documentGradientOf(*ggr);
    EXPECT_EQ(read.gradient.name, "Out and in");
    EXPECT_THAT(read.warnings, ::testing::IsEmpty());
    expectStopsNear(read.gradient.stops,
                    GetParam().readBack.empty() ? GetParam().stops : GetParam().readBack);
}

// Where readBack is filled, it holds the painted colours. Gray counts as ink, so 0.25 comes back
// as 0.75, and a custom colour at tint 0.6 as 0.4. CMYK 0.1, 0.5, 0.2, 0.3 gives red (1 - 0.1) *
// (1 - 0.3) = 0.63, and likewise 0.35 and 0.56. Padding stops added at 0 and 100 have the midpoint
// 50, while the original stops keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Gradients, GgrOutAndInTest,
    ::testing::Values(
        GgrCase{"midpoints at both limits and between",
                {rgb(0, 0, 0.1f, 0.4f, 13), rgb(30, 1, 0.5f, 0, 87),
                 rgb(55.5f, 0.2f, 0.9f, 0.3f, 62.5f), rgb(100, 1, 1, 1)},
                {}},
        GgrCase{"gray, four-colour and custom colours as the pictures paint them",
                {{0, 30, doc::GrayColor{0.25f}},
                 {40, 70, doc::CmykColor{0.1f, 0.5f, 0.2f, 0.3f}},
                 {100, 50, doc::CustomColor{"Ink", 0.6f}}},
                {rgb(0, 0.75f, 0.75f, 0.75f, 30), rgb(40, 0.63f, 0.35f, 0.56f, 70),
                 rgb(100, 0.4f, 0.4f, 0.4f)}},
        GgrCase{"translucent stops keep their opacity as alpha",
                {{0, 50, doc::RgbColor{0, 0, 0}, 0.4f}, {100, 50, doc::RgbColor{1, 1, 1}, 0}},
                {}},
        GgrCase{"an edge: two stops at one place",
                {rgb(0, 1, 0, 0, 20), rgb(50, 0, 1, 0), rgb(50, 0, 0, 1, 80), rgb(100, 1, 1, 0)},
                {}},
        GgrCase{"stops in any order are written in ramp order",
                {rgb(100, 0, 0, 1), rgb(0, 1, 0, 0, 25)},
                {rgb(0, 1, 0, 0, 25), rgb(100, 0, 0, 1)}},
        GgrCase{"ends short of 0 and 100 are padded with their colours",
                {rgb(20, 1, 0, 0, 40), rgb(70, 0, 0, 1)},
                {rgb(0, 1, 0, 0), rgb(20, 1, 0, 0, 40), rgb(70, 0, 0, 1), rgb(100, 0, 0, 1)}}));

TEST(GgrOutTest, WritesTheCurrentFillsGradientElseTheFirst) {
    doc::Document document;
    const auto first = *document.addGradient(
        {"First", doc::GradientType::linear, {rgb(0, 0, 0, 0), rgb(100, 1, 1, 1)}});
    const auto second = *document.addGradient(
        {"Second", doc::GradientType::radial, {rgb(0, 1, 0, 0), rgb(100, 0, 0, 1)}});
    // No gradient has been set as the fill yet, so the first one is chosen. The comparison is
    // between pointers: the result must be the document's own gradient, not an equal copy.
    EXPECT_EQ(gradientToExport(document), document.gradient(first));
    doc::PaintStyle style = document.currentStyle();
    style.fill = {true, doc::fillOf(second)};
    // Setting the style must succeed, or the next check would still be looking at the old fill.
    ASSERT_EQ(document.setCurrentStyle(style), doc::Status{});
    EXPECT_EQ(gradientToExport(document), document.gradient(second));
    // With no gradients there is nothing to fall back on, and the answer is null.
    EXPECT_EQ(gradientToExport(doc::Document()), nullptr);
}

struct PaletteEntry {
    int r, g, b;
    std::string name;
    // ElementsAre compares whole entries with this, so the numbers and the name must both match.
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

void PrintTo(const PaletteEntry& e, std::ostream* out) {
    *out << e.r << " " << e.g << " " << e.b << " " << e.name;
}

// A GIMP palette read as GIMP reads one: the header, then "R G B<tab>name" lines; "#" comments.
std::vector<PaletteEntry> parsedPalette(const std::string& text, std::string& name) {
    // The palette's name goes out through the reference and stays untouched when the text has no
    // "Name: " line. The checks here are EXPECT, since the fatal ASSERT kind cannot be used in a
    // function that returns a value.
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "GIMP Palette");
    std::vector<PaletteEntry> entries;
    while (std::getline(in, line)) {
        if (line.starts_with("Name: ")) {
            name = line.substr(6);
            continue;
        }
        if (line.empty() || line[0] == '#' || line.starts_with("Columns:")) continue;
        PaletteEntry entry;
        std::istringstream fields(line);
        // Extraction skips leading blanks, so numbers padded into columns read the same as
        // unpadded ones.
        fields >> entry.r >> entry.g >> entry.b;
        EXPECT_TRUE(fields) << line;
        // The first tab ends the numbers and everything after it is the name. Without a tab the
        // check fails, and tab + 1 wraps round to 0, so the entry takes the whole line as its
        // name.
        const size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        entry.name = line.substr(tab + 1);
        entries.push_back(entry);
    }
    return entries;
}

// Swatches come first, and those without a single colour, "None" and the gradient fill, are left
// out. Stops are numbered in ramp order and keep their number when an earlier one is skipped:
// white is stop 2 of "Warm" but already listed as a swatch, so orange is still "stop 3". Red in
// "Again" is skipped for the same reason, which leaves its black stop 2.
TEST(GplOutTest, ListsTheSwatchesThenEachDistinctStopColour) {
    doc::Document document;
    const auto gradient =
        *document.addGradient({"Warm",
                               doc::GradientType::linear,
                               {rgb(100, 1, 0.5f, 0), rgb(0, 1, 0, 0), rgb(50, 1, 1, 1)}});
    ASSERT_TRUE(document.addGradient(
        {"Again", doc::GradientType::linear, {rgb(0, 1, 0, 0), {100, 50, doc::GrayColor{1}}}}));
    ASSERT_TRUE(document.insertSwatch({"White", doc::RgbColor{1, 1, 1}}));
    ASSERT_TRUE(document.insertSwatch({"None", doc::NoColor{}}));
    ASSERT_TRUE(document.insertSwatch({"Warm swatch", doc::fillOf(gradient)}));
    // The tab in this name would look like the separator, so it must come out as a space. Tint 0.5
    // paints as 0.5 * 255 = 127.5, rounded to 128.
    ASSERT_TRUE(document.insertSwatch({"Ink\tand more", doc::CustomColor{"Ink", 0.5f}}));

    std::string name;
    const auto entries = parsedPalette(formatGpl(document, "My palette"), name);
    EXPECT_EQ(name, "My palette");
    EXPECT_THAT(entries, ::testing::ElementsAre(PaletteEntry{255, 255, 255, "White"},
                                                PaletteEntry{128, 128, 128, "Ink and more"},
                                                PaletteEntry{255, 0, 0, "Warm, stop 1"},
                                                PaletteEntry{255, 128, 0, "Warm, stop 3"},
                                                PaletteEntry{0, 0, 0, "Again, stop 2"}));
}

struct FileNameCase {
    const char* name;
    const char* safe;
};

// Device names such as CON are caught in either case and with an extension, but not as the start
// of a longer word like "Console". A name with nothing left after trimming, such as "...", becomes
// the fallback.
TEST(FileNamesTest, ReplaceWhatFileSystemsRefuse) {
    const FileNameCase cases[] = {
        {"Deep blue to orange", "Deep blue to orange"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"  .hidden. ", "hidden"},
        {"...", "Gradient"},
        {"tab\there", "tab here"},
        {"CON", "CON_"},
        {"com3.txt", "com3.txt_"},
        {"Console", "Console"},
        {"Ünïcode ✓", "Ünïcode ✓"},
    };
    for (const FileNameCase& c : cases)
        EXPECT_EQ(safeFileName(c.name, "Gradient"), c.safe) << c.name;
    // Long names are cut to 120 bytes.
    EXPECT_EQ(safeFileName(std::string(200, 'x'), "G").size(), 120u);
}

// The second name clashes with "A" when case is ignored, and its next choice "a 2" clashes with "A
// 2" further down the list, so it becomes "a 3". The last "A" then finds 2 and 3 taken and becomes
// "A 4". Names that are already unique keep their spelling.
TEST(FileNamesTest, AreNumberedToStayUniqueIgnoringCase) {
    EXPECT_THAT(uniqueNames({"A", "a", "A 2", "B", "A"}),
                ::testing::ElementsAre("A", "a 3", "A 2", "B", "A 4"));
}

}  // namespace
}  // namespace nql::io
