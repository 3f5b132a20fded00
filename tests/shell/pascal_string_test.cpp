// The in-place conversions between C strings and Pascal strings.
#include <gtest/gtest.h>

#include <string>

#include "shell/pascal_string.h"

namespace {

TEST(PascalString, RoundTripsUpTo255Characters) {
    for (size_t length : {size_t{0}, size_t{1}, size_t{64}, size_t{255}}) {
        // At length 255 the buffer is full in both forms: a count byte and 255 characters, or 255
        // characters and a terminator. The zero fill supplies the terminator, which text.copy does
        // not write.
        char buffer[256] = {};
        const std::string text(length, 'x');
        text.copy(buffer, length);
        unsigned char* pascal = toPascalString(buffer);
        ASSERT_NE(pascal, nullptr) << length;
        EXPECT_EQ(pascal[0], length);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), length), text);
        EXPECT_EQ(std::string(toCString(pascal)), text);
    }
}

TEST(PascalString, RefusesA256CharacterTextAndLeavesItAlone) {
    std::string buffer(256, 'y');
    buffer.push_back('\0');
    EXPECT_EQ(toPascalString(buffer.data()), nullptr);
    EXPECT_EQ(buffer, std::string(256, 'y') + '\0');
}

TEST(PascalString, EmptyPascalStringGivesTheEmptyCString) {
    // The count byte of 0 decides the result, so the letters behind it must not show up in the C
    // string.
    unsigned char buffer[4] = {0, 'a', 'b', 'c'};
    EXPECT_STREQ(toCString(buffer), "");
}

}  // namespace
