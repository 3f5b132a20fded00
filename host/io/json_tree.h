// A JSON value as the reader holds it: every value in one flat list, strings and keys in one
// buffer, so that building one costs no allocation once the lists have grown to the size of the
// values read, and clearing it keeps their room for the next. A container's children are linked
// in order; a member of an object carries its key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nql::io {

using Json = nlohmann::ordered_json;

enum class JsonKind : uint8_t {
    null,
    boolean,
    integer,
    unsignedInteger,
    real,
    string,
    array,
    object
};

class JsonTree {
  public:
    using Index = uint32_t;
    static constexpr Index none = UINT32_MAX;
    // The first value added without a parent.
    static constexpr Index root = 0;

    void clear();
    bool empty() const { return nodes_.empty(); }

    // Adds a value as the last child of `parent` (none for the root), under `key` when the
    // parent is an object; its index.
    Index addNull(Index parent, std::string_view key);
    Index addBoolean(Index parent, std::string_view key, bool value);
    Index addInteger(Index parent, std::string_view key, int64_t value);
    Index addUnsigned(Index parent, std::string_view key, uint64_t value);
    Index addReal(Index parent, std::string_view key, double value);
    Index addString(Index parent, std::string_view key, std::string_view value);
    Index addArray(Index parent, std::string_view key);
    Index addObject(Index parent, std::string_view key);

    JsonKind kind(Index at) const { return nodes_[at].kind; }
    bool isNumber(Index at) const;
    bool boolean(Index at) const { return nodes_[at].boolean; }
    int64_t integer(Index at) const { return nodes_[at].integer; }
    uint64_t unsignedInteger(Index at) const { return nodes_[at].unsignedInteger; }
    // Any number as a double, as the library gives it.
    double number(Index at) const;
    std::string_view string(Index at) const { return text(nodes_[at].text); }
    std::string_view key(Index at) const { return text(nodes_[at].key); }

    // A container's children, in order: the first, then each one's next, up to none.
    size_t size(Index at) const { return nodes_[at].count; }
    Index first(Index at) const { return nodes_[at].first; }
    Index next(Index at) const { return nodes_[at].next; }
    // The member of an object with this key, or none.
    Index find(Index object, std::string_view key) const;

    // The value as the library's tree, for messages that quote it and for tests.
    Json toJson(Index at) const;

  private:
    struct Span {
        uint32_t offset, size;
    };
    struct Node {
        JsonKind kind = JsonKind::null;
        bool boolean = false;
        Span key{0, 0};
        union {
            int64_t integer = 0;
            uint64_t unsignedInteger;
            double real;
            Span text;
        };
        uint32_t count = 0;
        Index first = none, last = none, next = none;
    };

    Index add(Index parent, std::string_view key, Node node);
    Span keep(std::string_view text);
    std::string_view text(Span span) const { return {text_.data() + span.offset, span.size}; }

    std::vector<Node> nodes_;
    std::string text_;
};

}  // namespace nql::io
