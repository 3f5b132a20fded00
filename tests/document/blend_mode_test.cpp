/*
 * Checks that the blend mode table links numbers, modes and SVG names one to one in both
 * directions, and that a lookup by an unlisted number or name gives an empty optional rather than
 * some default mode.
 */
#include "host/document/blend_mode.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace nql::doc {
namespace {

// Every number names one mode, whose SVG name is its own and reads back as it.
TEST(BlendModeTable, EachModeHasOneNameThatReadsBack) {
    std::set<std::string_view> names;
    for (int32_t number = 0; number < blendModeCount; ++number) {
        const std::optional<BlendMode> mode = blendModeNumbered(number);
        ASSERT_TRUE(mode) << number;
        EXPECT_EQ(numberOf(*mode), number);
        // insert gives false for a name seen before, so two modes sharing a name fail here.
        EXPECT_TRUE(names.insert(cssName(*mode)).second) << cssName(*mode);
        EXPECT_EQ(blendModeNamed(cssName(*mode)), mode);
    }
    EXPECT_EQ(cssName(BlendMode::softLight), "soft-light");
    EXPECT_EQ(cssName(BlendMode::luminosity), "luminosity");
}

TEST(BlendModeTable, NumbersAndNamesOutsideTheTableAreRefused) {
    EXPECT_EQ(blendModeNumbered(-1), std::nullopt);
    EXPECT_EQ(blendModeNumbered(16), std::nullopt);
    // Names match exactly: capitals and a missing hyphen are enough for a refusal.
    for (std::string_view name : {"", "Multiply", "plus-lighter", "softlight"}) {
        EXPECT_EQ(blendModeNamed(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace nql::doc
