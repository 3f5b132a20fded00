#include "host/runtime/error_report.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace nql::host {

namespace {

constexpr uint16_t kErrorStringList = 16050;

// The result a code text of the list stands for: a number (a 16-bit host code), or the first
// four characters.
std::optional<NqlResult> codeOfText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text[0] == '-' || (text[0] >= '0' && text[0] <= '9')) {
        const double value = std::trunc(std::strtod(text.c_str(), nullptr));
        const auto wide = static_cast<int64_t>(std::fmax(std::fmin(value, 1e15), -1e15));
        return static_cast<int16_t>(static_cast<uint16_t>(wide & 0xFFFF));
    }
    if (text.size() < 4) return std::nullopt;
    return fourCharCodeOf(text.c_str());
}

std::string codeText(NqlResult result) {
    const uint32_t upper = static_cast<uint32_t>(result) >> 16;
    if (upper == 0 || upper == 0xFFFF) return std::to_string(result);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += static_cast<char>((static_cast<uint32_t>(result) >> shift) & 0xFF);
    }
    return text;
}

}  // namespace

std::optional<ErrorReport> errorReportOf(const res::ResourceFile& resources, NqlResult result) {
    if (result == kNoError || result == kStopCode || result == kSuiteNotFoundCode) {
        return std::nullopt;
    }
    auto entry = [&](int index) {
        return resources.string(static_cast<uint16_t>(kErrorStringList + index));
    };
    int k = 1;
    std::optional<std::string> code = entry(k);
    bool found = false;
    for (; code && k < 0x10000 - kErrorStringList; k += 2, code = entry(k)) {
        if (codeOfText(*code) == result) {
            found = true;
            break;
        }
    }
    // Past the end of the list, entry k - 1 is the catch-all pair's message.
    const std::optional<std::string> message = entry(found ? k + 1 : k - 1);
    if (!message) return std::nullopt;
    return ErrorReport{*message, codeText(result)};
}

}  // namespace nql::host
