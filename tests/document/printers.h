// How test failures show the model's results.
#pragma once

#include <ostream>

#include "host/document/result.h"

namespace nql::doc {

inline void PrintTo(Status status, std::ostream* out) {
    *out << (status.ok() ? std::string_view("ok") : describe(status.error()));
}

inline void PrintTo(Error error, std::ostream* out) {
    *out << describe(error);
}

}  // namespace nql::doc
