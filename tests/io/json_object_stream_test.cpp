/*
 * Drives streamJsonObject with handlers that record or refuse what they are given. Ordinary
 * members of the top object arrive whole, while an array whose key is in the streamed list arrives
 * element by element, followed by its count. The outcome tells apart a completed reading, a
 * repeated key, a top that is no object and text that is not JSON.
 */
#include "host/io/json_object_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "host/io/json_node.h"

namespace nql::io {
namespace {

// What the stream handed out, in order, as "member k", "element k[i]" and "end k/n".
struct Recorder final : JsonObjectHandler {
    std::vector<std::string> events;
    // The value is an index into top, the tree inherited from the handler base, whereas a streamed
    // element comes with a tree of its own and is read from that tree's root.
    void member(const std::string& key, JsonTree::Index value) override {
        events.push_back("member " + key + "=" + top.toJson(value).dump());
    }
    void element(const std::string& key, size_t index, const JsonTree& value) override {
        events.push_back("element " + key + "[" + std::to_string(index) +
                         "]=" + value.toJson(JsonTree::root).dump());
    }
    void arrayEnd(const std::string& key, size_t count) override {
        events.push_back("end " + key + "/" + std::to_string(count));
    }
};

// Only "list" is streamed; any other array, such as "b" below, is handed to member in one piece.
constexpr std::array<std::string_view, 1> kStreamed{"list"};

TEST(JsonObjectStream, HandsOutMembersAndTheStreamedListsElementsInOrder) {
    Recorder recorder;
    const auto result = streamJsonObject(
        R"({"a": {"x": [1, {"y": null}]}, "list": [{"k": 1}, [2], "s"], "b": [3]})", kStreamed,
        recorder);
    EXPECT_EQ(result.outcome, JsonStreamResult::Outcome::read);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{R"(member a={"x":[1,{"y":null}]})",
                                        R"(element list[0]={"k":1})", "element list[1]=[2]",
                                        R"(element list[2]="s")", "end list/3", "member b=[3]"}));
}

// An empty duplicate stands for a reading that must succeed, so a repeated empty key cannot be
// expressed here.
struct KeyCase {
    const char* name;
    std::string text;
    std::string duplicate;  // empty: none
};

class RepeatedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RepeatedKey, IsFoundOnlyInTheSameObject) {
    Recorder recorder;
    const auto result = streamJsonObject(GetParam().text, kStreamed, recorder);
    if (GetParam().duplicate.empty()) {
        EXPECT_EQ(result.outcome, JsonStreamResult::Outcome::read);
    } else {
        EXPECT_EQ(result.outcome, JsonStreamResult::Outcome::duplicateKey);
        EXPECT_EQ(result.detail, GetParam().duplicate);
    }
}

// Puts k0 to k39 in one inner object, then either k39 again or the new key k40, so that both
// answers are also checked for an object with many keys.
std::string manyKeys(bool repeatLast) {
    std::string text = R"({"big": {)";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\": 1, ";
    return text + (repeatLast ? R"("k39": 2}})" : R"("k40": 2}})");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedKey,
    ::testing::Values(
        KeyCase{"None", R"({"a": 1, "b": {"a": 2}})", ""},
        KeyCase{"SameKeyInSiblingObjects",
                R"({"list": [{"k": 1}, {"k": 2}], "o": [{"k": 1}, {"k": 2}]})", ""},
        KeyCase{"SameKeyAfterAnInnerObjectClosed", R"({"a": {"k": 1}, "k": 2})", ""},
        KeyCase{"AtTheTop", R"({"k": 1, "j": 2, "k": 3})", "k"},
        KeyCase{"InAStreamedElement", R"({"list": [{"x": 1}, {"y": 1, "y": 2}]})", "y"},
        KeyCase{"InAnObjectInAnArray", R"({"o": [{"x": 1}, {"y": 1, "y": 2}]})", "y"},
        KeyCase{"InTheOuterObjectAfterAnInnerOne", R"({"k": 1, "in": {"j": 1}, "k": 2})", "k"},
        KeyCase{"TheFirstOfTwo", R"({"b": 1, "b": 2, "a": 1, "a": 2})", "b"},
        KeyCase{"InALargeObject", manyKeys(true), "k39"},
        KeyCase{"NoneInALargeObject", manyKeys(false), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "[1, 2" is both unclosed and no object, and must be reported as not JSON. A top of the wrong
// kind is named only once the text has proved to be valid. Empty text is not JSON either.
TEST(JsonObjectStream, NamesTextThatIsNotJsonBeforeATopThatIsNoObject) {
    Recorder recorder;
    EXPECT_EQ(streamJsonObject("[1, 2]", kStreamed, recorder).outcome,
              JsonStreamResult::Outcome::notAnObject);
    EXPECT_EQ(streamJsonObject("[1, 2", kStreamed, recorder).outcome,
              JsonStreamResult::Outcome::notJson);
    EXPECT_EQ(streamJsonObject(R"({"list": [1, 2)", kStreamed, recorder).outcome,
              JsonStreamResult::Outcome::notJson);
    EXPECT_EQ(streamJsonObject("", kStreamed, recorder).outcome,
              JsonStreamResult::Outcome::notJson);
}

// The exception must reach the caller unchanged in type, not be turned into an outcome.
TEST(JsonObjectStream, WhatTheHandlerThrowsEndsTheReading) {
    struct Refuser final : JsonObjectHandler {
        int elements = 0;
        void member(const std::string&, JsonTree::Index) override {}
        void element(const std::string&, size_t index, const JsonTree&) override {
            ++elements;
            if (index == 1) throw ReadFailure{"list[1]", "refused"};
        }
        void arrayEnd(const std::string&, size_t) override {}
    } refuser;
    EXPECT_THROW(streamJsonObject(R"({"list": [1, 2, 3]})", kStreamed, refuser), ReadFailure);
    // The handler threw at index 1, its second element, so the third was never handed out.
    EXPECT_EQ(refuser.elements, 2);
}

}  // namespace
}  // namespace nql::io
