// Several files written whole or not at all, nothing left behind when one fails, and nothing
// else beside them touched.
#include "host/io/replace_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/temp_folder.h"

namespace nql::io {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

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
    // What the writing left in the folder besides the files it was given.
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
    EXPECT_THAT(leftovers(), IsEmpty());
}

TEST_F(ReplaceFilesTest, AFileThatCannotBeWrittenLeavesTheOthersAsTheyWere) {
    const fs::path unwritable = folder / "no such folder" / "b.txt";
    const auto error = replaceFiles({{folder / "a.txt", "new a"}, {unwritable, "new b"}});
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, StartsWith(unwritable.string() + ": cannot write: "));
    EXPECT_EQ(contents(folder / "a.txt"), "old a");
    EXPECT_THAT(leftovers(), IsEmpty());
}

// Every place is looked at before any file takes one, so a folder in the way stops them all.
TEST_F(ReplaceFilesTest, APlaceThatIsNotAFileStopsEveryOutput) {
    fs::create_symlink(folder / "nothing", folder / "dangling");
    for (const auto& [place, why] : {std::pair{folder / "busy folder", "it is a folder"},
                                     std::pair{folder / "dangling", "it is a link to nothing"}}) {
        const auto error = replaceFiles({{folder / "a.txt", "new a"}, {place, "new b"}});
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, place.string() + ": cannot write: " + why);
        EXPECT_EQ(contents(folder / "a.txt"), "old a");
    }
    EXPECT_TRUE(fs::is_directory(folder / "busy folder"));
    EXPECT_THAT(leftovers(), IsEmpty());
}

// A move that fails after others took their places: they are put back, a new one removed.
TEST_F(ReplaceFilesTest, AFailedMovePutsBackWhatTheEarlierOnesReplaced) {
    int moves = 0;
    const RenameStep failingThird = [&](const fs::path& from, const fs::path& to,
                                        std::error_code& error) {
        if (++moves == 3)
            error = std::make_error_code(std::errc::io_error);
        else
            fs::rename(from, to, error);
    };
    const fs::path c = folder / "c.txt";
    const auto error = replaceFiles(
        {{folder / "a.txt", "new a"}, {folder / "b.txt", "new b"}, {c, "new c"}}, failingThird);
    ASSERT_TRUE(error);
    EXPECT_THAT(*error, AllOf(StartsWith(c.string() + ": cannot write: "),
                              HasSubstr("; no file was changed")));
    EXPECT_EQ(contents(folder / "a.txt"), "old a");
    EXPECT_FALSE(fs::exists(folder / "b.txt"));
    EXPECT_FALSE(fs::exists(c));
    EXPECT_THAT(leftovers(), IsEmpty());
}

// The file beside the output has a name of its own: a user's NAME.tmp, or a link planted there,
// is not written through, nor removed.
TEST_F(ReplaceFilesTest, NothingBesideTheOutputIsTouched) {
    std::ofstream(folder / "a.txt.tmp") << "the user's own";
    std::ofstream(folder / "target") << "not to be written";
    fs::create_symlink(folder / "target", folder / "b.txt.tmp");
    ASSERT_EQ(replaceFiles({{folder / "a.txt", "new a"}, {folder / "b.txt", "new b"}}),
              std::nullopt);
    EXPECT_EQ(contents(folder / "a.txt.tmp"), "the user's own");
    EXPECT_EQ(contents(folder / "target"), "not to be written");
    EXPECT_TRUE(fs::is_symlink(folder / "b.txt.tmp"));
    EXPECT_EQ(contents(folder / "b.txt"), "new b");
}

// A link names the file it points to: that file is replaced, and the link stays.
TEST_F(ReplaceFilesTest, ALinkedOutputReplacesTheFileItPointsTo) {
    fs::create_symlink(folder / "a.txt", folder / "link.txt");
    ASSERT_EQ(replaceFile(folder / "link.txt", "new a"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(contents(folder / "a.txt"), "new a");
}

TEST_F(ReplaceFilesTest, AReplacedFileKeepsItsPermissions) {
    ASSERT_EQ(::chmod((folder / "a.txt").c_str(), 0640), 0);
    ASSERT_EQ(replaceFile(folder / "a.txt", "new a"), std::nullopt);
    struct stat written {};
    ASSERT_EQ(::stat((folder / "a.txt").c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
}

// Many writers of one file at once: none fails for it, and the file is one of them, whole.
TEST_F(ReplaceFilesTest, WritersOfOneFileAtOnceEachWriteItWhole) {
    constexpr int kWriters = 16;
    std::vector<std::string> texts;
    for (int i = 0; i < kWriters; ++i)
        texts.push_back(std::string(200000, static_cast<char>('a' + i)));
    std::vector<std::optional<std::string>> errors(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] { errors[i] = replaceFile(folder / "shared.txt", texts[i]); });
    }
    for (std::thread& writer : writers) writer.join();
    for (const auto& error : errors) EXPECT_EQ(error, std::nullopt);
    EXPECT_THAT(texts, ::testing::Contains(contents(folder / "shared.txt")));
    EXPECT_THAT(leftovers(), IsEmpty());
}

// A content made as it is written arrives whole, however its pieces are cut.
TEST_F(ReplaceFilesTest, AWrittenContentArrivesWhole) {
    std::string expected;
    const ContentWriter pieces = [&](ByteSink& sink) {
        for (int i = 0; i < 100000; ++i) sink.write(std::to_string(i % 1000));
        sink.write(std::string(1 << 20, 'x'));
        sink.write("");
        sink.write("end");
    };
    StringSink held(expected);
    pieces(held);
    ASSERT_EQ(replaceFiles({{folder / "a.txt", pieces}}), std::nullopt);
    EXPECT_EQ(contents(folder / "a.txt"), expected);
    EXPECT_THAT(leftovers(), IsEmpty());
}

// A writer that gives up half-way leaves every file as it was, the ones written before it too.
TEST_F(ReplaceFilesTest, AWriterThatThrowsChangesNothing) {
    const ContentWriter halfWay = [](ByteSink& sink) {
        sink.write("half of b");
        throw std::runtime_error("the document cannot be written");
    };
    EXPECT_THROW((void)replaceFiles({{folder / "a.txt", "new a"}, {folder / "b.txt", halfWay}}),
                 std::runtime_error);
    EXPECT_EQ(contents(folder / "a.txt"), "old a");
    EXPECT_FALSE(fs::exists(folder / "b.txt"));
    EXPECT_THAT(leftovers(), IsEmpty());
}

// A write the file system refuses (here a file size limit, as a full disk would) is reported and
// stops the writer at once; no file changes.
TEST_F(ReplaceFilesTest, AFailedWriteIsReportedAndStopsTheWriter) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    size_t written = 0;
    const ContentWriter large = [&](ByteSink& sink) {
        for (int i = 0; i < 1000; ++i, written += 10000) sink.write(std::string(10000, 'b'));
    };
    const auto error = replaceFiles({{folder / "a.txt", "new a"}, {folder / "b.txt", large}});
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (folder / "b.txt").string() + ": cannot write: " +
                          std::make_error_code(std::errc::file_too_large).message());
    EXPECT_LT(written, 1000000u);
    EXPECT_EQ(contents(folder / "a.txt"), "old a");
    EXPECT_FALSE(fs::exists(folder / "b.txt"));
    EXPECT_THAT(leftovers(), IsEmpty());
}

}  // namespace
}  // namespace nql::io
