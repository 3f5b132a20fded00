// Where a file's bytes go as they are made, so that a large file is never held whole: a file
// being written, standard output, or a string when the caller wants the bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nql::io {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// What makes a file's content, into the sink it is given.
using ContentWriter = std::function<void(ByteSink&)>;

class StringSink final : public ByteSink {
  public:
    explicit StringSink(std::string& text) : text_(text) {}
    void write(std::string_view bytes) override { text_ += bytes; }

  private:
    std::string& text_;
};

}  // namespace nql::io
