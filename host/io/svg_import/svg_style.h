// Style properties of an element: the declarations of its style attribute win over its
// presentation attributes, and the inherited properties come down from its parent.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "host/document/blend_mode.h"
#include "host/io/svg_import/svg_length.h"
#include "host/io/svg_import/svg_paint.h"
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

class ElementStyle {
  public:
    explicit ElementStyle(const pugi::xml_node& element);
    // The property's value on this element itself; nothing when it is not given or is "inherit"
    // (inheriting is what an absent inherited property does anyway).
    std::optional<std::string_view> get(std::string_view property) const;

  private:
    pugi::xml_node element_;
    std::vector<std::pair<std::string_view, std::string_view>> declarations_;
};

// The inherited properties the importer keeps or warns about.
struct InheritedStyle {
    Paint fill = Paint::ofColor({0, 0, 0, 1});
    Paint stroke;
    double fillOpacity = 1;
    double strokeOpacity = 1;
    double strokeWidth = 1;
    Rgba color{0, 0, 0, 1};  // what currentColor means
    bool evenOdd = false;
    bool visible = true;
    bool dashed = false;
    std::string_view lineJoin = "miter";
    std::string_view lineCap = "butt";
    bool markers = false;

    // Joins and caps as the document's strokes are drawn.
    bool plainStrokeShape() const { return lineJoin == "miter" && lineCap == "butt"; }
};

// The element's inherited properties, from its parent's; values that cannot be read are warned
// about and keep the parent's.
InheritedStyle inheritStyle(const InheritedStyle& parent, const ElementStyle& style,
                            const Viewport& viewport, Warnings& warnings);

// The blend mode a mix-blend-mode value names (blanks around it do not count).
std::optional<doc::BlendMode> blendModeNamed(std::string_view value);

}  // namespace nql::io::svg
