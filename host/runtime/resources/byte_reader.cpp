/*
 * Decodes little-endian fields from a span it does not own, moving one cursor forward. Reads check
 * the remaining length first and advance only on success, so a failure leaves the cursor at the
 * field it reports. The cursor never passes the end of the span, which keeps remaining() from
 * wrapping around.
 */
#include "host/runtime/resources/byte_reader.h"

#include "host/runtime/resources/resource_file.h"
#include "host/runtime/resources/utf16.h"

namespace nql::res {

ByteReader::ByteReader(std::span<const uint8_t> bytes, std::string structure, size_t base)
    : bytes_(bytes), structure_(std::move(structure)), base_(base) {}

void ByteReader::need(size_t count, std::string_view field) const {
    // Comparing with what is left, not adding count to the offset, avoids overflow for a huge
    // count.
    if (count > remaining()) {
        fail(std::string(field) + " runs past the end (" + std::to_string(count) +
             " bytes needed, " + std::to_string(remaining()) + " left)");
    }
}

uint8_t ByteReader::u8(std::string_view field) {
    need(1, field);
    return bytes_[offset_++];
}

uint16_t ByteReader::u16(std::string_view field) {
    need(2, field);
    uint16_t value = static_cast<uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
    offset_ += 2;
    return value;
}

uint32_t ByteReader::u32(std::string_view field) {
    need(4, field);
    uint32_t value = 0;
    // Starts at the highest byte: 78 56 34 12 builds 0x12, 0x1234, 0x123456, then 0x12345678.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[offset_ + i];
    offset_ += 4;
    return value;
}

std::span<const uint8_t> ByteReader::bytes(size_t count, std::string_view field) {
    need(count, field);
    auto part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
}

std::string ByteReader::utf16z(std::string_view field) {
    size_t start = offset_;
    // Steps by whole code units, so in 41 00 00 01 00 00 the zeros at bytes 1 and 2 do not end the
    // string; the pair at 4 does, and the cursor moves to 6.
    for (size_t at = offset_; at + 1 < bytes_.size(); at += 2) {
        if (bytes_[at] == 0 && bytes_[at + 1] == 0) {
            offset_ = at + 2;
            return utf16ToUtf8(bytes_.subspan(start, at - start));
        }
    }
    fail(std::string(field) + " is not terminated");
}

void ByteReader::align(size_t alignment) {
    // Rounds up, so with alignment 4 offset 5 becomes 8 and 8 stays 8. The alignment must not be
    // 0.
    size_t aligned = (offset_ + alignment - 1) / alignment * alignment;
    offset_ = aligned < bytes_.size() ? aligned : bytes_.size();
}

void ByteReader::seek(size_t offset, std::string_view field) {
    // An offset equal to the size is allowed and leaves the reader at its end.
    if (offset > bytes_.size()) {
        fail(std::string(field) + " points past the end (to " + std::to_string(base_ + offset) +
             ")");
    }
    offset_ = offset;
}

void ByteReader::fail(std::string_view problem) const {
    failAt(offset_, problem);
}

void ByteReader::failAt(size_t offset, std::string_view problem) const {
    throw ResourceError(structure_ + ": " + std::string(problem) + " (offset " +
                        std::to_string(base_ + offset) + ")");
}

}  // namespace nql::res
