// SHA-256 (FIPS 180-4) of bytes, for the digest that ties an SVG file's kept document to the
// drawing it was written with. Written here because the Windows build links no crypto library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nql::io {

// The digest as eight words, the first the most significant.
using Sha256Digest = std::array<uint32_t, 8>;
Sha256Digest sha256(std::string_view bytes);

// 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace nql::io
