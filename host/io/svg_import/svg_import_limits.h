// How much of a file the importer takes: enough for any real drawing, small enough that a
// hostile file cannot make nql run out of memory or time.
#pragma once

#include <cstddef>

namespace nql::io::svg {

inline constexpr size_t maxFileBytes = 16 * 1024 * 1024;
inline constexpr size_t maxElements = 1000000;  // counted as '<' before the XML is parsed
inline constexpr size_t maxDepth = 256;         // elements inside elements
inline constexpr size_t maxPaths = 100000;      // document paths made
inline constexpr size_t maxAnchors = 2000000;   // anchors of all paths together
inline constexpr size_t maxGradients = 10000;   // document gradients made
// Coordinates beyond this, after every transform, are refused.
inline constexpr double maxCoordinate = 1e9;

}  // namespace nql::io::svg
