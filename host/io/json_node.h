// The reader's view of one JSON value: the value and its path from the top of the document
// ("art[2].segments[0].p"), so every complaint can say where it is. A member or element refers
// to the node it came from, which must outlive it, and spells out its path only for a complaint.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/document/geometry.h"

namespace nql::io {

using Json = nlohmann::ordered_json;

// Thrown inside the reader only; parseDocument turns it into a FileError.
struct ReadFailure {
    std::string path;
    std::string what;
};

class JsonNode {
  public:
    JsonNode(const Json& value, std::string path) : value_(value), top_(std::move(path)) {}

    const Json& json() const { return value_; }
    std::string path() const;
    [[noreturn]] void fail(std::string what) const;

    // An object holding no keys but these.
    void expectObject(std::initializer_list<std::string_view> keys) const;
    JsonNode member(std::string_view key) const;
    std::optional<JsonNode> optionalMember(std::string_view key) const;
    // An array; its size.
    size_t arraySize() const;
    JsonNode element(size_t index) const;

    float real() const;
    float realIn(float low, float high) const;
    int64_t integer() const;
    int32_t integerIn(int32_t low, int32_t high) const;
    bool boolean() const;
    std::string string() const;
    bool isNull() const { return value_.is_null(); }
    doc::Point point() const;  // [x, y]

  private:
    JsonNode(const Json& value, const JsonNode& parent, std::string_view key, size_t index)
        : value_(value), parent_(&parent), key_(key), index_(index) {}

    const Json& value_;
    const JsonNode* parent_ = nullptr;  // null at the top, whose path is top_
    std::string_view key_;              // a member's key (always a literal or the list's name)
    size_t index_ = 0;                  // an element's index, where key_ is empty
    std::string top_;
};

}  // namespace nql::io
