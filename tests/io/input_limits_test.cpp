// Every kind of input file is bounded: what is not a regular file is refused unopened (a FIFO
// would block, /dev/zero would never end), a file beyond its kind's size unread, and a gradient
// with more stops than the plug-ins can count is refused rather than handed on cut short.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/document/default_document.h"
#include "host/io/document_file.h"
#include "host/io/ggr_gradient.h"
#include "host/io/params_file.h"
#include "tests/support/temp_folder.h"

namespace nql::io {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each reader, answering the message of its refusal ("" when it read the file).
struct Reader {
    const char* kind;
    uintmax_t limit;
    std::function<std::string(const fs::path&)> read;
};

template <class Read>
std::string messageOf(const Read& read) {
    if (read) return "";
    return read.error().message;
}

const Reader kReaders[] = {
    {"document", maxDocumentFileBytes,
     [](const fs::path& f) { return messageOf(readDocumentFile(f)); }},
    {"gradient file", 4 * 1024 * 1024, [](const fs::path& f) { return messageOf(readGgrFile(f)); }},
    {"parameter file", maxParamsFileBytes,
     [](const fs::path& f) {
         auto read = readParamsFile(f, "QP27_Weftblend");
         auto* error = std::get_if<ParamsError>(&read);
         return error ? error->message : std::string();
     }},
};

struct InputLimits : ::testing::Test {
    TempFolder temp;  // unique, so runs of the tests from two builds at once never meet
    fs::path folder = temp.path();
    void SetUp() override { fs::create_directories(folder / "a folder"); }
};

TEST_F(InputLimits, WhatIsNotARegularFileIsRefusedUnopened) {
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path file;
        const char* why;
    } cases[] = {
        {fifo, ": cannot read: it is not a regular file"},
        {"/dev/zero", ": cannot read: it is not a regular file"},
        {folder / "a folder", ": cannot read: it is a folder"},
        {folder / "missing", ": cannot open: No such file or directory"},
    };
    for (const Reader& reader : kReaders) {
        for (const auto& c : cases) {
            EXPECT_EQ(reader.read(c.file), c.file.string() + c.why) << reader.kind;
        }
    }
}

// A sparse file one byte over the limit: refused by its size, before a byte is read or parsed.
TEST_F(InputLimits, AFileBeyondItsKindsSizeIsRefusedUnread) {
    for (const Reader& reader : kReaders) {
        const fs::path file = folder / reader.kind;
        std::ofstream(file) << "{";
        fs::resize_file(file, reader.limit + 1);
        EXPECT_THAT(reader.read(file), StartsWith(file.string() + ": larger than ")) << reader.kind;
        fs::resize_file(file, reader.limit);  // at the limit it is read, and found damaged
        EXPECT_THAT(reader.read(file), ::testing::Not(HasSubstr("larger than"))) << reader.kind;
    }
}

// The plug-ins count a gradient's stops in 16 bits: 32,767 is read, one more is refused.
TEST_F(InputLimits, AGradientWithMoreStopsThanThePluginsCountIsRefused) {
    auto documentWithStops = [](size_t count) {
        nlohmann::json stops = nlohmann::json::array();
        for (size_t i = 0; i < count; ++i) {
            stops.push_back({{"rampPoint", 100.0 * i / (count - 1)},
                             {"midPoint", 50},
                             {"color", {{"kind", "gray"}, {"gray", 0.5}}}});
        }
        auto document = nlohmann::json::parse(*formatDocument(doc::makeDefaultDocument()));
        document["gradients"][0]["stops"] = stops;
        return document.dump();
    };
    const auto longest = parseDocument(documentWithStops(32767), "d.json");
    EXPECT_TRUE(longest) << (longest ? "" : longest.error().message);
    const auto longer = parseDocument(documentWithStops(32768), "d.json");
    ASSERT_FALSE(longer);
    EXPECT_THAT(longer.error().message,
                AllOf(StartsWith("d.json: "),
                      HasSubstr("32768 stops, more than the 32767 a gradient can have")));
}

// A parameter file is refused with its name, the place and what is wrong, never with the JSON
// library's own words or a word that only looks like a number.
TEST_F(InputLimits, ADamagedParameterFileSaysWhatIsWrong) {
    const std::string good =
        R"({"format": "nql-params", "version": 1, "filter": "QP27_Weftblend", "size": 4, "words": ["0000ffff"]})";
    ASSERT_TRUE(
        std::holds_alternative<ParamsBlock>(parseParamsFile(good, "p.params", "QP27_Weftblend")));
    const struct {
        std::string from, to;
        const char* why;
    } cases[] = {
        {R"("nql-params")", "307", "p.params: is not a parameter file"},
        {R"("version": 1)", R"("version": "1")", R"(p.params: "version" is not a whole number)"},
        {R"("version": 1)", R"("version": 2)", "p.params: has parameter file version 2"},
        {R"("0000ffff")", R"("0x00ffff")", R"(p.params: "words" 0 is not 8 hexadecimal digits)"},
        {R"("0000ffff")", R"("-0000001")", R"(p.params: "words" 0 is not 8 hexadecimal digits)"},
        {R"("0000ffff")", R"(" 000ffff")", R"(p.params: "words" 0 is not 8 hexadecimal digits)"},
        {R"("size": 4)", R"("size": "4")", R"(p.params: "size" is not a byte count)"},
        {R"("filter": "QP27_Weftblend")", R"("filter": 1)",
         R"(p.params: "filter" names no filter)"},
        {R"("size": 4)", R"("size": 4, "size": 8)",
         R"(p.params: names the key "size" twice in one object)"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        text.replace(text.find(c.from), c.from.size(), c.to);
        const auto read = parseParamsFile(text, "p.params", "QP27_Weftblend");
        const auto* error = std::get_if<ParamsError>(&read);
        ASSERT_NE(error, nullptr) << text;
        EXPECT_THAT(error->message, StartsWith(c.why)) << text;
    }
}

}  // namespace
}  // namespace nql::io
