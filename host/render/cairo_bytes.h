// Cairo's PNG streams to and from bytes in memory.
#pragma once

#include <cairo.h>

#include <new>
#include <string>

namespace nql::render {

// A cairo write function appending to the std::string `closure`, so a picture is kept in memory
// until its file is written whole. No exception may cross cairo's C frames.
inline cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

}  // namespace nql::render
