// The d attribute of a path: every command (M, L, H, V, C, S, Q, T, A, Z, absolute and
// relative) as bezier outlines in user space. Quadratic curves become cubic ones and elliptical
// arcs become cubic pieces of at most a quarter turn.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/io/svg_import/svg_geometry.h"

namespace nql::io::svg {

struct PathData {
    std::vector<Subpath> subpaths;
    // Set when the data stops making sense (or grows past the limit): as SVG draws such a path,
    // what came before is kept.
    std::optional<std::string> error;
};

PathData parsePathData(std::string_view text, size_t maxAnchors);

// The cubic pieces of an elliptical arc from `from` to `to`, as SVG's arc command describes it,
// each appended to `subpath` (whose last anchor is at `from`).
void appendArc(Subpath& subpath, Vec from, double rx, double ry, double rotationDegrees,
               bool largeArc, bool sweep, Vec to);

}  // namespace nql::io::svg
