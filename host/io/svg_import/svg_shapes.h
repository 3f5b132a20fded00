// The outlines of the painted elements from their attributes: rect (with rounded corners),
// circle, ellipse, line, polyline, polygon and path, in the element's user space.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "host/io/svg_import/svg_geometry.h"
#include "host/io/svg_import/svg_length.h"

namespace nql::io::svg {

struct Outline {
    std::vector<Subpath> subpaths;  // empty when the element draws nothing
    // What was wrong with the attributes; what could still be drawn is in `subpaths`.
    std::optional<std::string> problem;
};

// Whether the element is one of the shapes above.
bool isShapeElement(std::string_view name);
Outline outlineOf(const pugi::xml_node& element, const Viewport& viewport, size_t maxAnchors);

// The box around the outline's curves (not merely their control points), as SVG's bounding box
// for gradients in object units.
std::optional<Bounds> boundsOf(const std::vector<Subpath>& subpaths);

}  // namespace nql::io::svg
