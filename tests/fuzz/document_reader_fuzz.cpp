// The JSON document reader on any bytes: it answers a document or an error, never crashes; a
// document it reads is written and read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/io/document_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = nql::io::parseDocument(text, "input.json");
    if (!read) return 0;
    auto written = nql::io::formatDocument(*read);
    if (!written) return 0;  // a document the writer refuses (a number it cannot keep) is an answer
    auto again = nql::io::parseDocument(*written, "written.json");
    if (!again) std::abort();  // what the writer writes, the reader reads
    auto rewritten = nql::io::formatDocument(*again);
    if (!rewritten || *rewritten != *written) std::abort();
    return 0;
}
