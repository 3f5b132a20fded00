// Parameter files: a block comes back byte for byte up to the largest size a file may give, and
// a larger one is refused as damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "host/io/params_file.h"

namespace nql::io {
namespace {

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("nql_params_" + name);
}

TEST(ParamsFileTest, ABlockOfTheLargestSizeComesBackWhole) {
    ParamsBlock block{"QP27_Weftblend", std::vector<uint8_t>(maxParamsSize)};
    for (size_t i = 0; i < block.bytes.size(); ++i) block.bytes[i] = static_cast<uint8_t>(i * 7);
    const auto file = tempFile("largest.params");
    ASSERT_EQ(writeParamsFile(file, block), std::nullopt);
    const auto read = readParamsFile(file, "QP27_Weftblend");
    ASSERT_TRUE(std::holds_alternative<ParamsBlock>(read)) << std::get<ParamsError>(read).message;
    EXPECT_EQ(std::get<ParamsBlock>(read).bytes, block.bytes);
}

TEST(ParamsFileTest, WordsAreLittleEndianAndOnePastTheLargestSizeIsRefused) {
    const auto file = tempFile("words.params");
    ASSERT_EQ(writeParamsFile(file, {"QP27_Rampcraft", {0x01, 0x02, 0x03, 0x04}}), std::nullopt);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_THAT(text, ::testing::HasSubstr("\"04030201\""));

    std::string words;
    for (size_t i = 0; i < maxParamsSize / 4 + 1; ++i) words += std::string(i ? "," : "") + "\"00000000\"";
    std::ofstream(tempFile("too_large.params"))
        << R"({"format": "nql-params", "version": 1, "filter": "QP27_Rampcraft", "size": )"
        << maxParamsSize + 4 << R"(, "words": [)" << words << "]}";
    const auto refused = readParamsFile(tempFile("too_large.params"), "QP27_Rampcraft");
    ASSERT_TRUE(std::holds_alternative<ParamsError>(refused));
    EXPECT_THAT(std::get<ParamsError>(refused).message, ::testing::HasSubstr("wrong size"));
}

}  // namespace
}  // namespace nql::io
