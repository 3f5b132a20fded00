/*
 * Writes to standard output and turns a failed write or flush into a UsageError or an exit status
 * of 1.
 */
#include "app/standard_output.h"

#include <cerrno>
#include <iostream>
#include <system_error>

#include "app/plugin_lookup.h"

namespace nql::app {

namespace {

// Flushes standard output; why it failed, or nothing.
std::string flushFailure() {
    // A stream that has already failed is not flushed, so errno still holds the reason left by the
    // failed write.
    if (std::cout) {
        errno = 0;
        std::cout.flush();
        if (std::cout) return {};
    }
    // Read before clear(), which resets the stream so that the same failure is not reported again
    // by a later flush.
    const int reason = errno;
    std::cout.clear();
    return reason != 0 ? std::generic_category().message(reason) : std::string("the write failed");
}

void throwIfFailed() {
    if (const std::string why = flushFailure(); !why.empty()) {
        throw UsageError("standard output: cannot write: " + why);
    }
}

class StandardOutputSink final : public io::ByteSink {
  public:
    void write(std::string_view bytes) override {
        errno = 0;
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Throwing from the sink stops the content writer at the first failed write.
        if (!std::cout) throwIfFailed();
    }
};

}  // namespace

void writeStandardOutput(std::string_view text) {
    writeStandardOutput([text](io::ByteSink& sink) { sink.write(text); });
}

void writeStandardOutput(const io::ContentWriter& content) {
    StandardOutputSink sink;
    content(sink);
    throwIfFailed();
}

int withStandardOutputFlushed(int status) {
    const std::string why = flushFailure();
    if (why.empty()) return status;
    std::cerr << "nql: standard output: cannot write: " << why << "\n";
    return 1;
}

}  // namespace nql::app
