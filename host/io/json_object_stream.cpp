#include "host/io/json_object_stream.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nql::io {
namespace {

// Objects of up to this many keys are searched for a repeated key; larger ones keep a set.
constexpr size_t kSearchedKeys = 32;

using Index = JsonTree::Index;

class ObjectStream final : public nlohmann::json_sax<Json> {
  public:
    ObjectStream(std::span<const std::string_view> streamed, JsonObjectHandler& handler)
        : streamed_(streamed), handler_(handler) {}

    JsonStreamResult result;
    std::exception_ptr failure;

    bool start_object(std::size_t) override {
        if (ignoring_) return true;
        if (depth_ == 0) {
            ++depth_;
            handler_.top.clear();
            handler_.top.addObject(JsonTree::none, {});
            return true;
        }
        open(building().addObject(parent(), key()));
        keySets_.emplace_back();
        return true;
    }
    bool end_object() override {
        if (ignoring_) return true;
        if (open_.empty()) {
            --depth_;
            return true;
        }
        keySets_.pop_back();
        return close();
    }
    bool start_array(std::size_t) override {
        if (ignoring_) return true;
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1 && open_.empty() && isStreamed(memberKey_)) {
            streaming_ = memberKey_;
            count_ = 0;
            ++depth_;
            return true;
        }
        open(building().addArray(parent(), key()));
        keySets_.emplace_back();
        return true;
    }
    bool end_array() override {
        if (ignoring_) return true;
        if (open_.empty() && streaming_) {
            --depth_;
            return hand([&] { handler_.arrayEnd(*streaming_, count_); }) &&
                   (streaming_.reset(), true);
        }
        keySets_.pop_back();
        return close();
    }
    bool key(string_t& key) override {
        if (ignoring_) return true;
        if (!isNewKey(key)) {
            result = {JsonStreamResult::Outcome::duplicateKey, key};
            return false;
        }
        (open_.empty() ? memberKey_ : key_) = std::move(key);
        return true;
    }

    bool null() override {
        return value([&] { return building().addNull(parent(), key()); });
    }
    bool boolean(bool v) override {
        return value([&] { return building().addBoolean(parent(), key(), v); });
    }
    bool number_integer(number_integer_t v) override {
        return value([&] { return building().addInteger(parent(), key(), v); });
    }
    bool number_unsigned(number_unsigned_t v) override {
        return value([&] { return building().addUnsigned(parent(), key(), v); });
    }
    bool number_float(number_float_t v, const string_t&) override {
        return value([&] { return building().addReal(parent(), key(), v); });
    }
    bool string(string_t& v) override {
        return value([&] { return building().addString(parent(), key(), v); });
    }
    // Only binary formats have these, never JSON text.
    bool binary(binary_t&) override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        result = {JsonStreamResult::Outcome::notJson, e.what()};
        return false;
    }

  private:
    bool isStreamed(const std::string& key) const {
        return std::find(streamed_.begin(), streamed_.end(), key) != streamed_.end();
    }

    // The tree values go into: the element being streamed, or the top-level object.
    JsonTree& building() { return streaming_ ? element_ : handler_.top; }

    // Where the next value goes: the innermost open container, the top-level object, or (none)
    // the root of a new element.
    Index parent() {
        if (!open_.empty()) return open_.back();
        if (!streaming_) return JsonTree::root;
        element_.clear();
        return JsonTree::none;
    }
    // The key of the next value: the last read, when it goes into an object.
    std::string_view key() {
        if (open_.empty()) return streaming_ ? std::string_view() : memberKey_;
        return building().kind(open_.back()) == JsonKind::object ? key_ : std::string_view();
    }

    // The top-level object's keys and those of the object under construction.
    bool isNewKey(const std::string& key) {
        if (open_.empty()) return topKeys_.insert(key).second;
        const JsonTree& tree = building();
        const Index object = open_.back();
        if (tree.size(object) < kSearchedKeys) return tree.find(object, key) == JsonTree::none;
        std::unordered_set<std::string>& keys = keySets_.back();
        if (keys.empty()) {
            for (Index at = tree.first(object); at != JsonTree::none; at = tree.next(at))
                keys.emplace(tree.key(at));
        }
        return keys.insert(key).second;
    }

    // Parsing goes on, so a text that is not JSON at all is named as such.
    bool notAnObject() {
        result = {JsonStreamResult::Outcome::notAnObject, ""};
        ignoring_ = true;
        return true;
    }

    // A value where the parser is: in the open container, or complete at the top level.
    template <class Add>
    bool value(Add add) {
        if (ignoring_) return true;
        if (depth_ == 0) return notAnObject();
        const Index added = add();
        return !open_.empty() || complete(added);
    }

    void open(Index container) { open_.push_back(container); }
    bool close() {
        const Index closed = open_.back();
        open_.pop_back();
        return !open_.empty() || complete(closed);
    }

    bool complete(Index value) {
        if (streaming_) {
            return hand([&] { handler_.element(*streaming_, count_, element_); }) &&
                   (++count_, true);
        }
        return hand([&] { handler_.member(memberKey_, value); });
    }

    template <class Call>
    bool hand(Call call) {
        try {
            call();
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    }

    std::span<const std::string_view> streamed_;
    bool ignoring_ = false;  // the top is no object: the rest is only parsed
    JsonObjectHandler& handler_;
    int depth_ = 0;                         // 1 inside the top object, 2 inside a streamed array
    std::string memberKey_;                 // the top-level member being read
    std::string key_;                       // the last key read inside it
    std::optional<std::string> streaming_;  // the streamed array being read
    size_t count_ = 0;
    JsonTree element_;         // the element being built
    std::vector<Index> open_;  // the open containers of the value being built, innermost last
    std::vector<std::unordered_set<std::string>> keySets_;  // for large open objects
    std::unordered_set<std::string> topKeys_;
};

}  // namespace

JsonStreamResult streamJsonObject(std::string_view text, std::span<const std::string_view> streamed,
                                  JsonObjectHandler& handler) {
    ObjectStream stream(streamed, handler);
    Json::sax_parse(text.begin(), text.end(), &stream);
    if (stream.failure) std::rethrow_exception(stream.failure);
    return stream.result;
}

}  // namespace nql::io
