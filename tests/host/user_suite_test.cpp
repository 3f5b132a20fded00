// Number texts through "AI User Suite", as the error dialog uses them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/runtime/host_session.h"
#include "shell/api/core_suites.h"
#include "shell/api/suite_names.h"

namespace nql::host {
namespace {

// Checks the conversion between numbers and Pascal strings through the suite record a session
// hands out. SetUp acquires the record and TearDown releases it, so each test leaves the count
// balanced. The two static helpers translate between std::string and the length-prefixed bytes
// that the suite reads and writes.
struct UserSuiteTest : ::testing::Test {
    HostSession session;
    const UserSuite* user = nullptr;
    void SetUp() override {
        const void* record = nullptr;
        ASSERT_EQ(session.suites().acquire(kUserSuiteId.name, kUserSuiteId.version, &record), 0);
        user = static_cast<const UserSuite*>(record);
    }
    void TearDown() override { session.suites().release(kUserSuiteId.name, kUserSuiteId.version); }

    // The first byte holds the length and the characters follow without a terminator, so the
    // length has to be passed to std::string.
    static std::string text(const unsigned char* pascal) {
        return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
    }
    // "-108" becomes the byte 4 and then its four characters. One byte holds the length, so the
    // text may have at most 255 characters.
    static std::vector<unsigned char> pascal(const std::string& text) {
        std::vector<unsigned char> bytes{static_cast<unsigned char>(text.size())};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
};

TEST_F(UserSuiteTest, FormatsRealsWithTheAskedDecimals) {
    const std::tuple<float, int, const char*> cases[] = {
        {-108.0f, 0, "-108"},
        {271.0f, 0, "271"},
        {2.5f, 2, "2.50"},
        {0.125f, 1, "0.1"},
        // Ten decimals at most (0.375 is exact in a float); fewer than none are none.
        {0.375f, 10, "0.3750000000"},
        {0.375f, 11, "0.3750000000"},
        {0.375f, -1, "0"}};
    for (const auto& [value, decimals, expected] : cases) {
        // One length byte and up to 255 characters: the largest Pascal string fits.
        unsigned char out[256] = {};
        ASSERT_EQ(user->realToPascalString(value, decimals, out), kNoError);
        EXPECT_EQ(text(out), expected);
    }
}

// The text as a whole has to be a number. Spaces around it are allowed and so is a fraction, as
// 2.5 shows, but letters after the digits or an empty text are refused.
TEST_F(UserSuiteTest, ParsesWholeNumbersOnly) {
    const std::tuple<const char*, NqlResult, float> cases[] = {{"-108", kNoError, -108.0f},
                                                               {" 271 ", kNoError, 271.0f},
                                                               {"2.5", kNoError, 2.5f},
                                                               {"SEGM", kBadParameterCode, 0.0f},
                                                               {"12abc", kBadParameterCode, 0.0f},
                                                               {"", kBadParameterCode, 0.0f}};
    for (const auto& [input, result, value] : cases) {
        // Starts at a value no case expects, so the 0 in the refused cases proves that the call
        // writes zero to the result when it fails.
        float parsed = -1.0f;
        EXPECT_EQ(user->pascalStringToReal(pascal(input).data(), &parsed), result) << input;
        EXPECT_EQ(parsed, value) << input;
    }
}

}  // namespace
}  // namespace nql::host
