// SHA-256 (FIPS 180-4) of bytes, for the digest that ties an SVG file's kept document to the
// drawing it was written with. Written here because the Windows build links no crypto library.
#pragma once

#include <string>
#include <string_view>

namespace nql::io {

// 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace nql::io
