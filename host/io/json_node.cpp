/*
 * Reads checked values out of the JSON tree: an accessor tests the kind, and where needed the
 * range, before it converts, and leaves through fail() with an exception otherwise. Callers can
 * therefore use a returned value without testing it again. Child nodes made by optionalMember and
 * element keep a link to their parent, and path() climbs these links to the top to name the place
 * of a failure.
 */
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
    // An empty key marks an array element: index 2 under art gives art[2], while a member p under
    // that gives art[2].p.
    if (key_.empty()) return path + "[" + std::to_string(index_) + "]";
    return path.empty() ? std::string(key_) : path + "." + std::string(key_);
}

void JsonNode::fail(std::string what) const {
    throw ReadFailure{path(), std::move(what)};
}

void JsonNode::expectObject(std::initializer_list<std::string_view> keys) const {
    if (kind() != JsonKind::object) fail("expected an object");
    for (JsonTree::Index at = tree_.first(at_); at != JsonTree::none; at = tree_.next(at)) {
        const std::string_view key = tree_.key(at);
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
    if (kind() != JsonKind::object) fail("expected an object");
    const JsonTree::Index found = tree_.find(at_, key);
    if (found == JsonTree::none) return std::nullopt;
    // The child keeps a view of the key and not a copy, so the key's text must live as long as the
    // node.
    return JsonNode(tree_, found, *this, key, 0);
}

size_t JsonNode::arraySize() const {
    if (kind() != JsonKind::array) fail("expected an array");
    return tree_.size(at_);
}

void JsonNode::expectNumbers(size_t count, const char* what) const {
    // One message covers a wrong kind, a wrong count and an element that is no number.
    bool numbers = kind() == JsonKind::array && tree_.size(at_) == count;
    for (JsonTree::Index at = tree_.first(at_); numbers && at != JsonTree::none;
         at = tree_.next(at))
        numbers = tree_.isNumber(at);
    if (!numbers) fail(what);
}

JsonNode JsonNode::element(size_t index) const {
    JsonTree::Index at = arraySize() > index ? tree_.first(at_) : JsonTree::none;
    // Elements are reached by stepping from the first, so a walk over a whole array is cheaper
    // with forEachElement.
    for (size_t i = 0; i < index; ++i) at = tree_.next(at);
    if (at == JsonTree::none) fail("expected an element " + std::to_string(index));
    return JsonNode(tree_, at, *this, {}, index);
}

float JsonNode::real() const {
    if (!tree_.isNumber(at_)) fail("expected a number");
    const std::optional<float> value = realFromNumber(tree_.number(at_));
    if (!value) fail("the number is out of the range of a single-precision real");
    return *value;
}

float JsonNode::realIn(float low, float high) const {
    const float value = real();
    // Both ends belong to the range.
    if (value < low || value > high)
        fail("expected a number from " + number(low) + " to " + number(high));
    return value;
}

int64_t JsonNode::integer() const {
    if (!isInteger()) fail("expected an integer");
    if (kind() == JsonKind::unsignedInteger) {
        // Tested before the cast, since 9223372036854775808 fits the unsigned type but not
        // int64_t.
        if (tree_.unsignedInteger(at_) > uint64_t(INT64_MAX)) fail("the integer is too large");
        return static_cast<int64_t>(tree_.unsignedInteger(at_));
    }
    return tree_.integer(at_);
}

int32_t JsonNode::integerIn(int32_t low, int32_t high) const {
    // The kind is tested first, so a string or a fraction gets the message with the range. An
    // integer beyond int64_t fails inside integer() with that method's message instead.
    if (!isInteger() || integer() < low || integer() > high) {
        fail("expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int32_t>(integer());
}

bool JsonNode::boolean() const {
    if (kind() != JsonKind::boolean) fail("expected true or false");
    return tree_.boolean(at_);
}

std::string JsonNode::string() const {
    if (kind() != JsonKind::string) fail("expected a string");
    return std::string(tree_.string(at_));
}

doc::Point JsonNode::point() const {
    // Checking the whole array first makes a complaint name the point and not one of its
    // coordinates.
    expectNumbers(2, "expected an array of 2 numbers");
    return {element(0).real(), element(1).real()};
}

}  // namespace nql::io
