// Parameter files: a block comes back byte for byte up to the largest size a file may give, and
// a larger one is refused as damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "host/io/params_file.h"
#include "tests/support/temp_folder.h"

namespace nql::io {
namespace {

// Writes parameter blocks into a temporary folder and reads them back under the filter name they
// were written with. A hand-made text, one word over the limit, then goes to the reader directly,
// so that the refusal is seen to come from reading.
TEST(ParamsFileTest, ABlockOfTheLargestSizeComesBackWhole) {
    const TempFolder folder;
    ParamsBlock block{"QP27_Weftblend", std::vector<uint8_t>(maxParamsSize)};
    // Since 7 shares no factor with 256, the bytes repeat only after 256 steps, so neighbouring
    // bytes or words that change places show in the comparison.
    for (size_t i = 0; i < block.bytes.size(); ++i) block.bytes[i] = static_cast<uint8_t>(i * 7);
    const auto file = folder / "largest.params";
    ASSERT_EQ(writeParamsFile(file, block), std::nullopt);
    const auto read = readParamsFile(file, "QP27_Weftblend");
    ASSERT_TRUE(std::holds_alternative<ParamsBlock>(read)) << std::get<ParamsError>(read).message;
    EXPECT_EQ(std::get<ParamsBlock>(read).bytes, block.bytes);
}

TEST(ParamsFileTest, WordsAreLittleEndianAndOnePastTheLargestSizeIsRefused) {
    const TempFolder folder;
    const auto file = folder / "words.params";
    ASSERT_EQ(writeParamsFile(file, {"QP27_Rampcraft", {0x01, 0x02, 0x03, 0x04}}), std::nullopt);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The first byte is the lowest: 01 02 03 04 make the word 0x04030201. The other byte order
    // would give "01020304".
    EXPECT_THAT(text, ::testing::HasSubstr("\"04030201\""));

    std::string words;
    for (size_t i = 0; i < maxParamsSize / 4 + 1; ++i)
        words += std::string(i ? "," : "") + "\"00000000\"";
    // The stated size and the count of words agree, both one word too large, so only the limit is
    // left to refuse. The unnamed stream closes at the end of this statement, before the file is
    // read.
    std::ofstream(folder / "too_large.params")
        << R"({"format": "nql-params", "version": 1, "filter": "QP27_Rampcraft", "size": )"
        << maxParamsSize + 4 << R"(, "words": [)" << words << "]}";
    const auto refused = readParamsFile(folder / "too_large.params", "QP27_Rampcraft");
    ASSERT_TRUE(std::holds_alternative<ParamsError>(refused));
    EXPECT_THAT(std::get<ParamsError>(refused).message, ::testing::HasSubstr("wrong size"));
}

}  // namespace
}  // namespace nql::io
