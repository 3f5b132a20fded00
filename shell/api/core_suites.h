// Suite records of the host's core services: suites themselves, memory, strings and numbers,
// filters and menus. Each record is only ever extended at its end. Every operation answers a
// result code (result_codes.h); the codes each can give are listed beside it.
#pragma once

#include <cstdint>

#include "shell/api/references.h"
#include "shell/api/result_codes.h"

extern "C" {

// Carried in every message: the way to acquire every other suite.
struct BasicSuite {
    // Fills *suite with the record of suite `name` at `version` and counts the acquisition; on
    // failure *suite is left as it was.
    // kSuiteNotFoundCode for an unknown name or version; kBadParameterCode for a null argument.
    NqlResult (*acquireSuite)(const char* name, int32_t version, const void** suite);
    // Gives back one acquisition. kNotReleasedCode when none is held.
    NqlResult (*releaseSuite)(const char* name, int32_t version);
    // Non-zero when the two C strings are equal; 0 when either is null.
    int32_t (*isEqual)(const char* a, const char* b);
};

// "SP Blocks Suite": plain memory blocks with a name for diagnostics.
struct BlocksSuite {
    // kHostOutOfMemory when the block cannot be had; *block is then null.
    NqlResult (*allocateBlock)(int32_t size, const char* debugName, void** block);
    // kBadParameterCode for a block this host did not hand out (or one already freed).
    NqlResult (*freeBlock)(void* block);
};

// "AI MdMemory Suite": relocatable memory handles.
struct MemorySuite {
    // kHostOutOfMemory when the block cannot be had; *handle is then null.
    NqlResult (*newHandle)(int32_t size, MemoryHandle* handle);
    // kBadParameterCode for a handle this host did not hand out.
    NqlResult (*disposeHandle)(MemoryHandle handle);
};

// "AI User Suite": number formatting for the user. Pascal strings are a length byte and up to
// 255 characters; output buffers take 256 bytes.
struct UserSuite {
    NqlResult (*realToPascalString)(float value, int32_t decimalPlaces, unsigned char* text);
    // kBadParameterCode when the text is not a number; *value is then 0.
    NqlResult (*pascalStringToReal)(const unsigned char* text, float* value);
};

// The category and title of a filter, both Pascal strings.
struct FilterTitles {
    const unsigned char* category;
    const unsigned char* title;
};

// "AI Filter Suite"
struct FilterSuite {
    // Registers a filter under an internal name and its menu category and title.
    // kBadParameterCode for an unknown plug-in, a null argument or an empty title.
    NqlResult (*addFilter)(PluginRef plugin, const char* name, const FilterTitles* titles,
                           int32_t options, FilterHandle* filter);
    // kStaleReferenceCode for an unknown filter.
    NqlResult (*getFilterMenuItem)(FilterHandle filter, MenuItemRef* menuItem);
};

// "AI Menu Suite"
struct MenuSuite {
    // When the host enables a menu item by itself: `action` 1 enables or disables it by the
    // criteria; each criterion is a mask (art kinds: 1 any art, 2 paths; conditions: 1 a document
    // is open) the item needs or forbids. kStaleReferenceCode for an unknown item.
    NqlResult (*setAutoUpdate)(MenuItemRef menuItem, int32_t action, int32_t needsArtKinds,
                               int32_t forbidsArtKinds, int32_t needsSelectedKinds,
                               int32_t forbidsSelectedKinds, int32_t needsConditions,
                               int32_t forbidsConditions);
};

// A bound suite that the plug-ins never call ("SP Access Suite", "AI Path Suite", "ADM Icon
// Suite", "ADM Notifier Suite"), and the record of suites whose operations are still to come.
struct EmptySuite {
    int32_t reserved;
};

}  // extern "C"
