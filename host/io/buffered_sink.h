// A file's bytes gathered into large writes. Every write is checked: the first that fails ends
// the writing by throwing WriteFailed, so a full disk stops the writer at once rather than after
// it has made the rest of the file in vain.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "host/io/byte_sink.h"

namespace nql::io {

class BufferedSink final : public ByteSink {
  public:
    // Writes all of the bytes to the file, or says why it could not.
    using Put = std::function<std::error_code(std::string_view)>;
    struct WriteFailed {
        std::error_code error;
    };

    explicit BufferedSink(Put put) : put_(std::move(put)) { buffer_.reserve(kSize); }

    void write(std::string_view bytes) override {
        if (buffer_.size() + bytes.size() > kSize) flush();
        if (bytes.size() >= kSize) {
            send(bytes);
        } else {
            buffer_ += bytes;
        }
    }

    void flush() {
        send(buffer_);
        buffer_.clear();
    }

  private:
    static constexpr size_t kSize = 256 * 1024;

    void send(std::string_view bytes) {
        if (bytes.empty()) return;
        if (const std::error_code error = put_(bytes)) throw WriteFailed{error};
    }

    Put put_;
    std::string buffer_;
};

// The content written through a BufferedSink into `put`, flushed; the first failed write's error.
inline std::error_code writeBuffered(BufferedSink::Put put, const ContentWriter& content) {
    try {
        BufferedSink sink(std::move(put));
        content(sink);
        sink.flush();
    } catch (const BufferedSink::WriteFailed& failed) {
        return failed.error;
    }
    return {};
}

}  // namespace nql::io
