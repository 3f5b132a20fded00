// Where a run takes its colours from: the current fill's gradient, else the last run's gradient
// while it exists, else the document's first gradient, else nothing is made.
#include <gtest/gtest.h>

#include "tests/texture/texture_session.h"

namespace nql::testing {
namespace {

const std::vector<doc::GradientStop> kFirstInList = {grayStop(0, 0.1f), grayStop(100, 0.2f)};
const std::vector<doc::GradientStop> kCurrent = {grayStop(0, 0.7f), grayStop(100, 0.9f)};

void useTwoStopGradients(TextureParams& p) {
    p.lines1 = p.lines2 = 1;
    p.randomCreate1 = p.randomCreate2 = 0;
}

// The colours line gradient 1 took: those of the source's first and last stops.
std::vector<doc::Color> coloursOfGradient1(TextureSession& rig) {
    std::vector<doc::Color> colours;
    for (const doc::GradientStop& stop : rig.gradientOf(rig.gradient1Field()).stops) {
        colours.push_back(stop.color);
    }
    return colours;
}

std::vector<doc::Color> endColours(const std::vector<doc::GradientStop>& stops) {
    return {stops.front().color, stops.back().color};
}

// A document whose first gradient is not the current fill's.
struct TwoGradients {
    TextureSession rig{doc::ColorModel::gray};
    doc::GradientHandle first = rig.addGradient(kFirstInList);
    doc::GradientHandle current = rig.addGradient(kCurrent);

    TwoGradients() {
        doc::GradientFill fill;
        fill.gradient = current;
        rig.setCurrentFill(fill);
        useTwoStopGradients(rig.params());
    }
};

TEST(SourceGradient, IsTheCurrentFillsGradient) {
    TwoGradients d;
    d.rig.go(std::vector<float>(4, 0.5f));
    EXPECT_EQ(coloursOfGradient1(d.rig), endColours(kCurrent));
    EXPECT_EQ(d.rig.params().lastGradient.id, d.current.value);
}

TEST(SourceGradient, WithASolidFillIsTheLastRunsGradientWhileItExists) {
    TwoGradients d;
    d.rig.go(std::vector<float>(4, 0.5f));
    ASSERT_TRUE(d.rig.document().commitTransaction().ok());
    d.rig.setCurrentFill(doc::GrayColor{0.5f});
    d.rig.go(std::vector<float>(4, 0.5f));
    EXPECT_EQ(coloursOfGradient1(d.rig), endColours(kCurrent));
    EXPECT_EQ(d.rig.params().lastGradient.id, d.current.value);
    // The solid colour's channels do not turn into the gradient fill's placement.
    const doc::GradientFill& fill = d.rig.gradientFillOf(d.rig.gradient1Field());
    EXPECT_EQ(fill.matrix, doc::identityMatrix);
    EXPECT_EQ(fill.origin, (doc::Point{0, 0}));
}

TEST(SourceGradient, WithASolidFillAndNoValidLastGradientIsTheDocumentsFirst) {
    struct Case {
        const char* name;
        uint32_t lastGradient;
    };
    const Case cases[] = {{"none", 0}, {"never a gradient", 0x7777}, {"stale", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoGradients d;
        uint32_t last = c.lastGradient;
        if (c.lastGradient == 1) {
            // A gradient of a call that was taken back.
            d.rig.openCall();
            last = d.rig.document().newGradient()->value;
            ASSERT_TRUE(d.rig.document().takeBackTransaction().ok());
            ASSERT_TRUE(d.rig.document().commitTransaction().ok());
        }
        d.rig.params().lastGradient = GradientRef{last};
        d.rig.setCurrentFill(doc::GrayColor{0.5f});
        d.rig.go(std::vector<float>(4, 0.5f));
        EXPECT_EQ(coloursOfGradient1(d.rig), endColours(kFirstInList));
        EXPECT_EQ(d.rig.params().lastGradient.id, d.first.value);
    }
}

TEST(SourceGradient, NoneAnywhereDisposesOfTheShapeQuietly) {
    TextureSession rig(doc::ColorModel::rgb);
    useTwoStopGradients(rig.params());
    rig.setCurrentFill(doc::RgbColor{1, 0, 0});
    rig.params().lastGradient = GradientRef{0x7777};
    rig.go({});
    EXPECT_EQ(rig.document().artCount(), 0u);
    EXPECT_EQ(rig.document().gradientCount(), 0u);
    EXPECT_EQ(rig.document().symbolCount(), 0u);
    EXPECT_FALSE(rig.document().findNamedStyle(" Empty style"));
    EXPECT_EQ(rig.weftblendStyle(), nullptr);
    EXPECT_EQ(rig.params().lastGradient.id, 0x7777u);
    EXPECT_EQ(rig.errorsShown(), 0u);
}

}  // namespace
}  // namespace nql::testing
