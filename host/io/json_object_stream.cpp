#include "host/io/json_object_stream.h"

#include <algorithm>
#include <exception>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nql::io {
namespace {

// Objects of up to this many keys are searched for a repeated key; larger ones keep a set.
constexpr size_t kSearchedKeys = 32;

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
            return true;
        }
        open(Json::object());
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
        open(Json::array());
        return true;
    }
    bool end_array() override {
        if (ignoring_) return true;
        if (open_.empty() && streaming_) {
            --depth_;
            return hand([&] { handler_.arrayEnd(*streaming_, count_); }) &&
                   (streaming_.reset(), true);
        }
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

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t&) override { return value(v); }
    bool string(string_t& v) override { return value(std::move(v)); }
    bool binary(binary_t& v) override { return value(std::move(v)); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        result = {JsonStreamResult::Outcome::notJson, e.what()};
        return false;
    }

  private:
    bool isStreamed(const std::string& key) const {
        return std::find(streamed_.begin(), streamed_.end(), key) != streamed_.end();
    }

    // The top-level object's keys and those of the object under construction.
    bool isNewKey(const std::string& key) {
        if (open_.empty()) return topKeys_.insert(key).second;
        const Json& object = *open_.back();
        if (object.size() < kSearchedKeys) return !object.contains(key);
        std::unordered_set<std::string>& keys = keySets_.back();
        if (keys.empty()) {
            for (const auto& [k, v] : object.items()) keys.insert(k);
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
    template <class Value>
    bool value(Value&& v) {
        if (ignoring_) return true;
        if (depth_ == 0) return notAnObject();
        if (open_.empty()) return complete(Json(std::forward<Value>(v)));
        place(Json(std::forward<Value>(v)));
        return true;
    }

    Json* place(Json v) {
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(v));
            return &container.back();
        }
        // The key is new (key() checked it), so the member goes on the end without a search.
        auto& members = container.get_ref<Json::object_t&>();
        members.Container::emplace_back(key_, std::move(v));
        return &members.back().second;
    }

    void open(Json container) {
        if (open_.empty()) {
            tree_ = std::move(container);
            open_.push_back(&tree_);
        } else {
            open_.push_back(place(std::move(container)));
        }
    }
    bool close() {
        open_.pop_back();
        if (!open_.empty()) return true;
        return complete(std::move(tree_));
    }

    bool complete(Json v) {
        if (streaming_) {
            return hand([&] { handler_.element(*streaming_, count_, std::move(v)); }) &&
                   (++count_, true);
        }
        return hand([&] { handler_.member(memberKey_, std::move(v)); });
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
    Json tree_;                                             // the member or element being built
    std::vector<Json*> open_;                               // its open containers, innermost last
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
