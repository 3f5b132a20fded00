// A bounds-checked little-endian cursor over resource bytes, shared by the resource readers so
// that every read is checked in one place and every failure names what and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nql::res {

class ByteReader {
  public:
    // `structure` names what is read ("dialog template"); `base` is added to every offset that
    // a message reports, so a reader over part of a stream can report stream offsets.
    ByteReader(std::span<const uint8_t> bytes, std::string structure, size_t base = 0);

    size_t offset() const { return offset_; }
    size_t size() const { return bytes_.size(); }
    size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

    uint8_t u8(std::string_view field);
    uint16_t u16(std::string_view field);
    uint32_t u32(std::string_view field);
    int16_t i16(std::string_view field) { return static_cast<int16_t>(u16(field)); }
    std::span<const uint8_t> bytes(size_t count, std::string_view field);

    // A zero-terminated UTF-16 string, returned as UTF-8; throws when the terminator is missing.
    std::string utf16z(std::string_view field);

    // Moves to the next multiple of `alignment` counted from the start. Padding that the bytes
    // end before is not an error: the next read reports the real shortage.
    void align(size_t alignment);
    void seek(size_t offset, std::string_view field);

    // Throws ResourceError "<structure>: <problem> (offset N)".
    [[noreturn]] void fail(std::string_view problem) const;
    [[noreturn]] void failAt(size_t offset, std::string_view problem) const;

  private:
    void need(size_t count, std::string_view field) const;

    std::span<const uint8_t> bytes_;
    std::string structure_;
    size_t base_;
    size_t offset_ = 0;
};

}  // namespace nql::res
