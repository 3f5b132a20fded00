/*
 * Converts in place by shifting the text one byte, using memmove because the ranges overlap: "abc"
 * becomes 3, a, b, c.
 */
#include "shell/pascal_string.h"

#include <cstring>

unsigned char* toPascalString(char* buffer) {
    const size_t length = std::strlen(buffer);
    if (length >= 256) return nullptr;
    std::memmove(buffer + 1, buffer, length);
    auto* pascal = reinterpret_cast<unsigned char*>(buffer);
    pascal[0] = static_cast<unsigned char>(length);
    return pascal;
}

char* toCString(unsigned char* buffer) {
    // Read before the move, which overwrites the length byte.
    const size_t length = buffer[0];
    std::memmove(buffer, buffer + 1, length);
    buffer[length] = '\0';
    return reinterpret_cast<char*>(buffer);
}
