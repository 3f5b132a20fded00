// Names taken from other programs' files (gradient ids, GIMP gradient names) as the document
// keeps names: UTF-8 without control characters, at most 255 bytes.
#pragma once

#include <string>
#include <string_view>

namespace nql::io {

// `fallback` when nothing of the text is left.
std::string importedName(std::string_view text, std::string_view fallback);

// Cuts UTF-8 text to at most `maxBytes`, never inside a character of several bytes.
void cutUtf8(std::string& text, size_t maxBytes);

}  // namespace nql::io
