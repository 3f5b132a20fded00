// Names of document objects as names of files: what no file system takes is replaced, and names
// are kept unique the way a file system that ignores case compares them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nql::io {

// Characters file systems refuse (/ \ : * ? " < > |, control characters) become "_"; blanks
// and dots at the ends are dropped; a name Windows keeps for devices (CON, NUL, COM1...) gets a
// "_"; at most 120 bytes. `fallback` when nothing is left.
std::string safeFileName(std::string_view name, std::string_view fallback);

// The names made unique: a name already given (ignoring ASCII case) becomes "<name> 2",
// "<name> 3", ... (the first free), joined by `separator`.
std::vector<std::string> uniqueNames(const std::vector<std::string>& names,
                                     std::string_view separator = " ");

}  // namespace nql::io
