// Standard output is checked like any file: a full disk or a closed pipe is an error, never a
// success that wrote nothing.
#pragma once

#include <string_view>

#include "host/io/byte_sink.h"

namespace nql::app {

// Writes the text and flushes it; throws UsageError when standard output cannot take it.
void writeStandardOutput(std::string_view text);
// The same for a content written as it is made; a write that fails stops it.
void writeStandardOutput(const io::ContentWriter& content);

// The command's exit status once standard output is flushed: 1, with a message on the error
// stream, when what was printed could not all be written.
int withStandardOutputFlushed(int status);

}  // namespace nql::app
