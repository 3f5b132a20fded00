// The host's random generator: repeatable, in [0, 1), and scriptable.
#include <gtest/gtest.h>

#include "host/runtime/random_source.h"

namespace nql::host {
namespace {

TEST(RandomSourceTest, SameSeedSameSequenceOtherSeedOther) {
    RandomSource a(7), b(7), c(8);
    std::vector<float> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.next());
        fromB.push_back(b.next());
        fromC.push_back(c.next());
    }
    EXPECT_EQ(fromA, fromB);
    // The sequences need only differ somewhere; single draws may coincide.
    EXPECT_NE(fromA, fromC);
    for (float draw : fromA) {
        EXPECT_GE(draw, 0.0f);
        EXPECT_LT(draw, 1.0f);
    }
}

TEST(RandomSourceTest, ScriptedDrawsComeFirstThenTheGeneratorResumes) {
    RandomSource scripted(7), plain(7);
    // The 1.0 lies outside the generator's own range, yet scripted values come back unchanged.
    scripted.script({0.25f, 1.0f, 0.0f});
    EXPECT_EQ(scripted.next(), 0.25f);
    EXPECT_EQ(scripted.next(), 1.0f);
    EXPECT_EQ(scripted.next(), 0.0f);
    EXPECT_EQ(scripted.scriptedLeft(), 0u);
    // Scripted draws do not advance the generator, so the fourth draw equals the first of an
    // unscripted twin. All four are counted.
    EXPECT_EQ(scripted.next(), plain.next());
    EXPECT_EQ(scripted.drawCount(), 4u);
}

}  // namespace
}  // namespace nql::host
