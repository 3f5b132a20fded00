// Single-precision reals in JSON. A real is written as the shortest decimal that reads back as
// the same float, so files stay readable ("0.1", not "0.10000000149011612") and lossless.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace nql::io {

nlohmann::ordered_json realToJson(float value);

// The float a JSON number stands for, or nothing when it lies beyond the range of a float.
std::optional<float> realFromNumber(double number);

}  // namespace nql::io
