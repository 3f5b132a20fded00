// Result codes: every host operation and every plug-in handler answers a 32-bit code, 0 for
// success. Non-zero codes are host error numbers or four-character codes whose first character
// is the most significant byte.
#pragma once

#include <cstdint>

using NqlResult = int32_t;

// The code of the first four characters of `text` (which must hold at least four).
constexpr NqlResult fourCharCodeOf(const char* text) {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) code = (code << 8) | static_cast<unsigned char>(text[i]);
    return static_cast<NqlResult>(code);
}

constexpr NqlResult fourCharCode(const char (&text)[5]) {
    return fourCharCodeOf(text);
}

inline constexpr NqlResult kNoError = 0;

// Codes the plug-ins produce.
inline constexpr NqlResult kStopCode = fourCharCode("STOP");  // dialog left other than by OK
inline constexpr NqlResult kBadSelectionCode = fourCharCode("!sel");
inline constexpr NqlResult kNoMemoryCode = fourCharCode("!MEM");  // parameter block not allocated

// Codes the host produces.
inline constexpr NqlResult kSuiteNotFoundCode = fourCharCode("S!Fd");  // unknown suite or version
inline constexpr NqlResult kHostOutOfMemory = -108;                    // an allocation failed
inline constexpr NqlResult kBadParameterCode =
    fourCharCode("PARM");  // null or out-of-range argument
inline constexpr NqlResult kStaleReferenceCode =
    fourCharCode("REF!");                                            // a reference no longer valid
inline constexpr NqlResult kNotFoundCode = fourCharCode("NFND");     // no such resource or object
inline constexpr NqlResult kNotReleasedCode = fourCharCode("REL!");  // release without acquire
inline constexpr NqlResult kHostFailureCode = fourCharCode("HOST");  // an unexpected host fault
