// Several files written whole or not at all, and nothing left behind when one fails.
#include "host/io/replace_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include "tests/support/temp_folder.h"

namespace nql::io {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ReplaceFilesTest : ::testing::Test {
    TempFolder temp;
    fs::path folder = temp.path();
    void SetUp() override {
        fs::create_directories(folder / "busy folder");
        std::ofstream(folder / "busy folder" / "inside") << "x";
        std::ofstream(folder / "a.txt") << "old a";
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename());
        return found;
    }
};

TEST_F(ReplaceFilesTest, WritesEveryFile) {
    ASSERT_EQ(replaceFiles({{folder / "a.txt", "new a"}, {folder / "b.txt", "new b"}}),
              std::nullopt);
    EXPECT_EQ(contents(folder / "a.txt"), "new a");
    EXPECT_EQ(contents(folder / "b.txt"), "new b");
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

TEST_F(ReplaceFilesTest, AFileThatCannotBeWrittenLeavesTheOthersAsTheyWere) {
    const fs::path unwritable = folder / "no such folder" / "b.txt";
    const auto error = replaceFiles({{folder / "a.txt", "new a"}, {unwritable, "new b"}});
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, ::testing::StartsWith(unwritable.string() + ": cannot write: "));
    EXPECT_EQ(contents(folder / "a.txt"), "old a");
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

// A folder in the way is only found when the file is to take its place.
TEST_F(ReplaceFilesTest, AFailedRenameSaysTheFilesBeforeItWereWritten) {
    const fs::path busy = folder / "busy folder";
    const auto error = replaceFiles({{folder / "a.txt", "new a"}, {busy, "new b"}});
    ASSERT_TRUE(error);
    EXPECT_THAT(*error,
                ::testing::AllOf(::testing::StartsWith(busy.string() + ": cannot write: "),
                                 ::testing::EndsWith("(the files before it were written)")));
    EXPECT_EQ(contents(folder / "a.txt"), "new a");
    EXPECT_TRUE(fs::is_directory(busy));
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace nql::io
