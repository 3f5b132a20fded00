/*
 * Holds a JSON value as a flat list of nodes that refer to each other by index, with the text of
 * keys and strings in one shared buffer. The typed add methods fill in a node and pass it to
 * add(), which appends it and links it as the last child of its container, so a container has to
 * be added before its contents. Lookups and toJson() follow the links from first child to next
 * sibling. Indexes are valid until clear().
 */
#include "host/io/json_tree.h"

#include <stdexcept>

namespace nql::io {

void JsonTree::clear() {
    nodes_.clear();
    text_.clear();
}

// Returns an offset and a length rather than a pointer, because the buffer may move as it grows.
// Keeping "id" and then "name" in an empty tree gives {0, 2} and {2, 4}. The check keeps both
// numbers within 32 bits.
JsonTree::Span JsonTree::keep(std::string_view text) {
    if (text_.size() + text.size() > UINT32_MAX) throw std::length_error("a JSON value over 4 GiB");
    const Span span{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size())};
    text_ += text;
    return span;
}

JsonTree::Index JsonTree::add(Index parent, std::string_view key, Node node) {
    // `none` is reserved to mean no node, so no real index may reach it.
    if (nodes_.size() >= none) throw std::length_error("a JSON value of over 4 billion values");
    const auto at = static_cast<Index>(nodes_.size());
    if (parent != none && !key.empty()) node.key = keep(key);
    nodes_.push_back(node);
    if (parent != none) {
        // The reference is taken after push_back, which may move the nodes. Adding nodes 1 and 2
        // to container 0 sets its first to 1, node 1's next to 2, and its last to 2.
        Node& container = nodes_[parent];
        if (container.last == none) {
            container.first = at;
        } else {
            nodes_[container.last].next = at;
        }
        container.last = at;
        ++container.count;
    }
    return at;
}

JsonTree::Index JsonTree::addNull(Index parent, std::string_view key) {
    return add(parent, key, Node{});
}

JsonTree::Index JsonTree::addBoolean(Index parent, std::string_view key, bool value) {
    Node node;
    node.kind = JsonKind::boolean;
    node.boolean = value;
    return add(parent, key, node);
}

JsonTree::Index JsonTree::addInteger(Index parent, std::string_view key, int64_t value) {
    Node node;
    node.kind = JsonKind::integer;
    node.integer = value;
    return add(parent, key, node);
}

JsonTree::Index JsonTree::addUnsigned(Index parent, std::string_view key, uint64_t value) {
    Node node;
    node.kind = JsonKind::unsignedInteger;
    node.unsignedInteger = value;
    return add(parent, key, node);
}

JsonTree::Index JsonTree::addReal(Index parent, std::string_view key, double value) {
    Node node;
    node.kind = JsonKind::real;
    node.real = value;
    return add(parent, key, node);
}

JsonTree::Index JsonTree::addString(Index parent, std::string_view key, std::string_view value) {
    Node node;
    node.kind = JsonKind::string;
    node.text = keep(value);
    return add(parent, key, node);
}

JsonTree::Index JsonTree::addArray(Index parent, std::string_view key) {
    Node node;
    node.kind = JsonKind::array;
    return add(parent, key, node);
}

JsonTree::Index JsonTree::addObject(Index parent, std::string_view key) {
    Node node;
    node.kind = JsonKind::object;
    return add(parent, key, node);
}

bool JsonTree::isNumber(Index at) const {
    const JsonKind k = kind(at);
    return k == JsonKind::integer || k == JsonKind::unsignedInteger || k == JsonKind::real;
}

// Gives 0 for anything that is not a number, so isNumber() has to tell that from a real 0.
// Integers beyond 2^53 may be rounded.
double JsonTree::number(Index at) const {
    const Node& node = nodes_[at];
    switch (node.kind) {
        case JsonKind::integer:
            return static_cast<double>(node.integer);
        case JsonKind::unsignedInteger:
            return static_cast<double>(node.unsignedInteger);
        case JsonKind::real:
            return node.real;
        default:
            return 0;
    }
}

// Walks the children in order and returns the first match, so the cost grows with the size of the
// object.
JsonTree::Index JsonTree::find(Index object, std::string_view key) const {
    for (Index child = first(object); child != none; child = next(child)) {
        if (this->key(child) == key) return child;
    }
    return none;
}

// Calls itself once per level of nesting.
Json JsonTree::toJson(Index at) const {
    const Node& node = nodes_[at];
    switch (node.kind) {
        case JsonKind::null:
            return nullptr;
        case JsonKind::boolean:
            return node.boolean;
        case JsonKind::integer:
            return node.integer;
        case JsonKind::unsignedInteger:
            return node.unsignedInteger;
        case JsonKind::real:
            return node.real;
        case JsonKind::string:
            return std::string(string(at));
        case JsonKind::array: {
            Json array = Json::array();
            for (Index child = node.first; child != none; child = next(child))
                array.push_back(toJson(child));
            return array;
        }
        case JsonKind::object:
            break;
    }
    Json object = Json::object();
    for (Index child = node.first; child != none; child = next(child))
        object[std::string(key(child))] = toJson(child);
    return object;
}

}  // namespace nql::io
