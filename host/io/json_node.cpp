#include "host/io/json_node.h"

#include <algorithm>

#include "host/io/json_reals.h"

namespace nql::io {
namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string JsonNode::path() const {
    if (parent_ == nullptr) return top_;
    std::string path = parent_->path();
    if (key_.empty()) return path + "[" + std::to_string(index_) + "]";
    return path.empty() ? std::string(key_) : path + "." + std::string(key_);
}

void JsonNode::fail(std::string what) const {
    throw ReadFailure{path(), std::move(what)};
}

void JsonNode::expectObject(std::initializer_list<std::string_view> keys) const {
    if (!value_.is_object()) fail("expected an object");
    for (const auto& [key, value] : value_.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            fail("unknown key " + inQuotes(key));
    }
}

JsonNode JsonNode::member(std::string_view key) const {
    std::optional<JsonNode> found = optionalMember(key);
    if (!found) fail("missing key " + inQuotes(key));
    return *found;
}

std::optional<JsonNode> JsonNode::optionalMember(std::string_view key) const {
    if (!value_.is_object()) fail("expected an object");
    const auto found = value_.find(key);
    if (found == value_.end()) return std::nullopt;
    return JsonNode(*found, *this, key, 0);
}

size_t JsonNode::arraySize() const {
    if (!value_.is_array()) fail("expected an array");
    return value_.size();
}

JsonNode JsonNode::element(size_t index) const {
    return JsonNode(value_.at(index), *this, {}, index);
}

float JsonNode::real() const {
    std::optional<float> value = realFromJson(value_);
    if (!value) {
        fail(value_.is_number() ? "the number is out of the range of a single-precision real"
                                : "expected a number");
    }
    return *value;
}

float JsonNode::realIn(float low, float high) const {
    const float value = real();
    if (value < low || value > high)
        fail("expected a number from " + number(low) + " to " + number(high));
    return value;
}

int64_t JsonNode::integer() const {
    if (!value_.is_number_integer()) fail("expected an integer");
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > uint64_t(INT64_MAX))
        fail("the integer is too large");
    return value_.get<int64_t>();
}

int32_t JsonNode::integerIn(int32_t low, int32_t high) const {
    if (!value_.is_number_integer()) {
        fail("expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    const int64_t value = integer();
    if (value < low || value > high) {
        fail("expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int32_t>(value);
}

bool JsonNode::boolean() const {
    if (!value_.is_boolean()) fail("expected true or false");
    return value_.get<bool>();
}

std::string JsonNode::string() const {
    if (!value_.is_string()) fail("expected a string");
    return value_.get<std::string>();
}

doc::Point JsonNode::point() const {
    const auto isPair =
        value_.is_array() && value_.size() == 2 &&
        std::all_of(value_.begin(), value_.end(), [](const Json& v) { return v.is_number(); });
    if (!isPair) fail("expected an array of 2 numbers");
    return {element(0).real(), element(1).real()};
}

}  // namespace nql::io
