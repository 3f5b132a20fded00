// Text in resources is little-endian UTF-16; the host works in UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nql::res {

// Converts little-endian UTF-16 bytes (an odd last byte is ignored) to UTF-8. An unpaired
// surrogate becomes U+FFFD, so hostile text cannot produce invalid UTF-8.
std::string utf16ToUtf8(std::span<const uint8_t> bytes);

}  // namespace nql::res
