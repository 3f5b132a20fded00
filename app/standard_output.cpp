#include "app/standard_output.h"

#include <cerrno>
#include <iostream>
#include <system_error>

#include "app/plugin_lookup.h"

namespace nql::app {

namespace {

// Flushes standard output; why it failed, or nothing.
std::string flushFailure() {
    if (std::cout) {
        errno = 0;
        std::cout.flush();
        if (std::cout) return {};
    }
    const int reason = errno;
    std::cout.clear();
    return reason != 0 ? std::generic_category().message(reason) : std::string("the write failed");
}

}  // namespace

void writeStandardOutput(std::string_view text) {
    errno = 0;
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (const std::string why = flushFailure(); !why.empty()) {
        throw UsageError("standard output: cannot write: " + why);
    }
}

int withStandardOutputFlushed(int status) {
    const std::string why = flushFailure();
    if (why.empty()) return status;
    std::cerr << "nql: standard output: cannot write: " << why << "\n";
    return 1;
}

}  // namespace nql::app
