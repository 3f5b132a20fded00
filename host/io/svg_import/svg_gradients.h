// The gradient elements of a file, found by id, with what they inherit through href (or
// xlink:href) resolved: units, transform, spread method, geometry and stops. A reference to a
// missing element, to itself or round a cycle is warned about and inherits nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "host/io/svg_import/svg_color.h"
#include "host/io/svg_import/svg_geometry.h"
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

inline constexpr size_t maxHrefChain = 32;
inline constexpr size_t maxStopsPerGradient = 10000;

struct SvgStop {
    double offset = 0;  // 0..1, never below the stop before
    Rgba color;         // alpha: the stop's opacity
};

struct SvgGradient {
    std::string id;
    std::string name;  // data-name (as nql writes it), else the id
    bool radial = false;
    bool objectBoundingBox = true;
    Affine transform;
    bool padded = true;  // spreadMethod pad
    // The geometry attributes as written, each from the nearest element of the chain of the
    // same type that has it; absent ones take SVG's defaults.
    std::unordered_map<std::string, std::string_view> geometry;
    std::vector<SvgStop> stops;
};

class GradientTable {
  public:
    // Learns every element of the tree that has an id (the first of each id).
    explicit GradientTable(const pugi::xml_node& root);

    // The name of the element with this id; empty when there is none.
    std::string_view elementName(std::string_view id) const {
        const auto found = elements_.find(std::string(id));
        return found == elements_.end() ? std::string_view() : found->second.name();
    }
    // The gradient named by id; nothing when the id names no gradient element.
    const SvgGradient* resolve(std::string_view id, Warnings& warnings);
    // The first gradient element of the tree, in document order, that has stops.
    std::optional<SvgGradient> first(Warnings& warnings) const;

  private:
    SvgGradient read(const pugi::xml_node& element, Warnings& warnings) const;

    std::unordered_map<std::string, pugi::xml_node> elements_;
    std::vector<pugi::xml_node> inOrder_;  // the gradient elements
    std::unordered_map<std::string, std::optional<SvgGradient>> resolved_;
};

bool isGradientElement(std::string_view name);

}  // namespace nql::io::svg
