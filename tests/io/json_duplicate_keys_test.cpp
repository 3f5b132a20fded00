/*
 * Checks that firstDuplicateKey reports the first key that occurs twice within one object, and
 * nothing when equal keys belong to different objects, whether nested or side by side.
 */
#include "host/io/json_duplicate_keys.h"

#include <gtest/gtest.h>

namespace nql::io {
namespace {

struct KeyCase {
    const char* name;
    const char* text;
    std::optional<std::string> duplicate;
};

class DuplicateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DuplicateKeyTest, FindsOnlyAKeyRepeatedInTheSameObject) {
    EXPECT_EQ(firstDuplicateKey(GetParam().text), GetParam().duplicate);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateKeyTest,
    ::testing::Values(
        KeyCase{"None", R"({"a": 1, "b": {"a": 2}})", std::nullopt},
        KeyCase{"SameKeyInSiblingObjects", R"([{"k": 1}, {"k": 2}])", std::nullopt},
        KeyCase{"SameKeyAfterAnInnerObjectClosed", R"({"a": {"k": 1}, "k": 2})", std::nullopt},
        KeyCase{"AtTheTop", R"({"k": 1, "j": 2, "k": 3})", "k"},
        KeyCase{"InAnObjectInAnArray", R"({"list": [{"x": 1}, {"y": 1, "y": 2}]})", "y"},
        KeyCase{"InTheOuterObjectAfterAnInnerOne", R"({"k": 1, "in": {"j": 1}, "k": 2})", "k"},
        KeyCase{"TheFirstOfTwo", R"({"b": 1, "b": 2, "a": 1, "a": 2})", "b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::io
