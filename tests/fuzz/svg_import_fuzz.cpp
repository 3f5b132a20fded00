// The SVG importer on any bytes: a document with its warnings or an error, never a crash; the
// first-gradient reader likewise.
#include <cstdint>
#include <string_view>

#include "host/io/svg_import/svg_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)nql::io::parseSvgDocument(text, "input.svg");
    (void)nql::io::parseFirstSvgGradient(text, "input.svg");
    return 0;
}
