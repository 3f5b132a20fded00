// "AI User Suite": numbers to and from the texts a user reads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"

namespace nql::host {

namespace {

NqlResult realToPascalString(float value, int32_t decimalPlaces, unsigned char* text) {
    return hostCall("AI User Suite.realToPascalString", [&](HostSession&) {
        if (text == nullptr) return kBadParameterCode;
        char formatted[256];
        // Values outside 0 to 10 are pulled to the nearer end, so -3 prints no decimals.
        const int places = std::clamp(decimalPlaces, 0, 10);
        int length =
            std::snprintf(formatted, sizeof formatted, "%.*f", places, static_cast<double>(value));
        // snprintf answers a negative number on failure, which becomes an empty text here; 255 is
        // the most a length byte can hold.
        length = std::clamp(length, 0, 255);
        // 2.5 with one decimal place is stored as the byte 3, then '2', '.', '5', with no
        // terminator.
        text[0] = static_cast<unsigned char>(length);
        std::copy(formatted, formatted + length, text + 1);
        return kNoError;
    });
}

NqlResult pascalStringToReal(const unsigned char* text, float* value) {
    return hostCall("AI User Suite.pascalStringToReal", [&](HostSession&) {
        if (text == nullptr || value == nullptr) return kBadParameterCode;
        *value = 0.0f;
        // The length byte alone bounds the text; the copy gives strtod the terminator it needs.
        std::string digits(reinterpret_cast<const char*>(text + 1), text[0]);
        const auto first = digits.find_first_not_of(' ');
        const auto last = digits.find_last_not_of(' ');
        // Empty or all-space text ends here, with *value already 0.
        if (first == std::string::npos) return kBadParameterCode;
        digits = digits.substr(first, last - first + 1);
        char* end = nullptr;
        const double parsed = std::strtod(digits.c_str(), &end);
        // strtod stops at the first character it cannot use, so "12pt" leaves end at 'p' and is
        // refused.
        if (end != digits.c_str() + digits.size()) return kBadParameterCode;
        *value = static_cast<float>(parsed);
        return kNoError;
    });
}

const UserSuite kRecord{
    .realToPascalString = realToPascalString,
    .pascalStringToReal = pascalStringToReal,
};

}  // namespace

void addUserSuite(SuiteRegistry& registry) {
    // The registry gets a pointer to a record with static storage.
    registry.add(kUserSuiteId, &kRecord);
}

}  // namespace nql::host
