// Names of document objects: checks and the numbering that keeps names unique.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace nql::doc {

// Names are written into document files as JSON strings, so they must be UTF-8.
bool isValidUtf8(std::string_view text);

// "<base> N" for the first N from `first` on that is not taken.
std::string numberedName(std::string_view base, int first,
                         const std::function<bool(const std::string&)>& taken);
std::string numberedName(std::string_view base, int first,
                         const std::unordered_set<std::string>& taken);

}  // namespace nql::doc
