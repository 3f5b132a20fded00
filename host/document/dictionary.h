// Short-lived key/value dictionaries; a plug-in fills one and attaches it to a paint field as
// its blend entries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace nql::doc {

using DictionaryValue = std::variant<int32_t, float>;

struct Dictionary {
    std::map<std::string, DictionaryValue, std::less<>> entries;
    friend bool operator==(const Dictionary&, const Dictionary&) = default;
};

inline constexpr const char* modeKey = "Mode";
inline constexpr const char* opacityKey = "Opacity";

}  // namespace nql::doc
