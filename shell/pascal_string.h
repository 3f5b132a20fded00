// In-place conversions between C strings and Pascal strings (a length byte, up to 255
// characters, no terminator). Both fit the same buffer.
#pragma once

// The buffer as a Pascal string, or null (buffer unchanged) when the text is over 255 characters.
unsigned char* toPascalString(char* buffer);
// The buffer as a C string.
char* toCString(unsigned char* buffer);
