// The keys are collected by a pass of events over the text, one set per open object. The
// library's filtering parser would do the same while building the document, but it searches
// the enclosing array after every object, which makes a long list of stops quadratic to read.
#include "host/io/json_duplicate_keys.h"

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace nql::io {
namespace {

using Json = nlohmann::json;

class DuplicateKeyFinder final : public nlohmann::json_sax<Json> {
  public:
    std::optional<std::string> duplicate;

    bool start_object(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool end_object() override {
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    bool key(string_t& key) override {
        if (!open_.empty() && !open_.back().insert(key).second) duplicate = key;
        return !duplicate;  // the first one is enough
    }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    std::vector<std::set<std::string>> open_;
};

}  // namespace

std::optional<std::string> firstDuplicateKey(std::string_view text) {
    DuplicateKeyFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    return finder.duplicate;
}

}  // namespace nql::io
