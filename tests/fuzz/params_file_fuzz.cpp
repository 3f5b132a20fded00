// The parameter file reader on any bytes: a block of the right size or a refusal naming the
// file; a block it reads is written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/io/params_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = nql::io::parseParamsFile(text, "input.params", "QP27_Weftblend");
    const auto* block = std::get_if<nql::io::ParamsBlock>(&read);
    if (block == nullptr) {
        if (!std::get<nql::io::ParamsError>(read).message.starts_with("input.params: "))
            std::abort();
        return 0;
    }
    if (block->bytes.empty() || block->bytes.size() > nql::io::maxParamsSize) std::abort();
    auto again = nql::io::parseParamsFile(nql::io::formatParamsFile(*block), "again.params",
                                          "QP27_Weftblend");
    const auto* same = std::get_if<nql::io::ParamsBlock>(&again);
    if (same == nullptr || same->bytes != block->bytes) std::abort();
    return 0;
}
