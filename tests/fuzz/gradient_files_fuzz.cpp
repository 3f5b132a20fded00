// The gradient files a run can take its source gradient from: the .ggr reader and the colour
// list reader, on any bytes.
#include <cstdint>
#include <string_view>

#include "host/io/color_list_gradient.h"
#include "host/io/ggr_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)nql::io::parseGgr(text, "input.ggr");
    if (nql::io::looksLikeColorList(text)) (void)nql::io::gradientOfColorList(text);
    return 0;
}
