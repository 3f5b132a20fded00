// The reader's view of one JSON value: the value and its path from the top of the document
// ("art[2].segments[0].p"), so every complaint can say where it is. A member or element refers
// to the node it came from, which must outlive it, and spells out its path only for a complaint.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "host/document/geometry.h"
#include "host/io/json_tree.h"

namespace nql::io {

// Thrown inside the reader only; parseDocument turns it into a FileError.
struct ReadFailure {
    std::string path;
    std::string what;
};

class JsonNode {
  public:
    JsonNode(const JsonTree& tree, JsonTree::Index at, std::string path)
        : tree_(tree), at_(at), top_(std::move(path)) {}

    std::string path() const;
    [[noreturn]] void fail(std::string what) const;

    JsonKind kind() const { return tree_.kind(at_); }
    bool isNull() const { return kind() == JsonKind::null; }
    bool isInteger() const {
        return kind() == JsonKind::integer || kind() == JsonKind::unsignedInteger;
    }
    // The value as JSON text, for a message that quotes it.
    std::string dump() const { return tree_.toJson(at_).dump(); }

    // An object holding no keys but these.
    void expectObject(std::initializer_list<std::string_view> keys) const;
    JsonNode member(std::string_view key) const;
    std::optional<JsonNode> optionalMember(std::string_view key) const;
    // An array; its size.
    size_t arraySize() const;
    // Each element of an array, in order.
    template <class Visit>
    void forEachElement(Visit visit) const {
        (void)arraySize();
        size_t index = 0;
        for (JsonTree::Index at = tree_.first(at_); at != JsonTree::none; at = tree_.next(at))
            visit(JsonNode(tree_, at, *this, {}, index++));
    }
    // An array of exactly `count` numbers, or a complaint naming `what` it should be.
    void expectNumbers(size_t count, const char* what) const;
    JsonNode element(size_t index) const;

    float real() const;
    float realIn(float low, float high) const;
    int64_t integer() const;
    int32_t integerIn(int32_t low, int32_t high) const;
    bool boolean() const;
    std::string string() const;
    doc::Point point() const;  // [x, y]

  private:
    JsonNode(const JsonTree& tree, JsonTree::Index at, const JsonNode& parent, std::string_view key,
             size_t index)
        : tree_(tree), at_(at), parent_(&parent), key_(key), index_(index) {}

    const JsonTree& tree_;
    JsonTree::Index at_;
    const JsonNode* parent_ = nullptr;  // null at the top, whose path is top_
    std::string_view key_;              // a member's key (always a literal or the list's name)
    size_t index_ = 0;                  // an element's index, where key_ is empty
    std::string top_;
};

}  // namespace nql::io
