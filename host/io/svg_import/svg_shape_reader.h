// Walks the elements of an SVG file and makes a document path of every painted shape: its
// outline in artwork coordinates, its fill and stroke (colours, or gradients with their
// placement), opacity, blend mode and visibility. Groups pass on their transform and style;
// what the document cannot hold is skipped or approximated with a warning.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "host/document/document.h"
#include "host/io/svg_import/svg_geometry.h"
#include "host/io/svg_import/svg_gradients.h"
#include "host/io/svg_import/svg_length.h"
#include "host/io/svg_import/svg_style.h"
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

class ShapeReader {
  public:
    // `selectIds`: the ids whose shapes (their own or their descendants') are selected; none
    // selects every shape.
    ShapeReader(doc::Document& document, GradientTable& gradients, const Viewport& viewport,
                Warnings& warnings, std::optional<std::unordered_set<std::string>> selectIds);

    // Reads the children of the root svg element, whose user space maps to artwork by
    // `rootToArtwork`.
    void readRoot(const pugi::xml_node& svg, const Affine& rootToArtwork);
    // Adds the paths to the document, bottom first, and makes the first gradient fill the
    // current fill.
    void finish();

  private:
    struct Context {
        Affine toArtwork;
        InheritedStyle style;
        bool selected = false;
        size_t depth = 0;
    };
    struct PaintResult {
        std::optional<doc::Color> color;  // none: nothing is painted
        double alpha = 1;
    };

    void readChildren(const pugi::xml_node& parent, const Context& context,
                      std::vector<doc::Path>& out);
    void readElement(const pugi::xml_node& element, const Context& parent,
                     std::vector<doc::Path>& out);
    void readShape(const pugi::xml_node& element, const Context& context, double opacity,
                   std::optional<doc::BlendMode> blendMode, std::vector<doc::Path>& out);
    PaintResult paintOf(const Paint& paint, const pugi::xml_node& element, const Context& context,
                        const std::optional<Bounds>& bounds, const char* property);
    PaintResult gradientPaint(const SvgGradient& gradient, const Context& context,
                              const std::optional<Bounds>& bounds);
    std::optional<doc::GradientHandle> documentGradient(const SvgGradient& gradient);
    std::optional<std::vector<doc::Segment>> artworkSegments(const Subpath& subpath,
                                                             const Affine& map);
    bool warnUnsupported(const pugi::xml_node& element, const ElementStyle& style);

    doc::Document& document_;
    GradientTable& gradients_;
    Viewport viewport_;
    Warnings& warnings_;
    std::optional<std::unordered_set<std::string>> selectIds_;
    std::unordered_set<std::string> selectedFound_;
    std::vector<doc::Path> paths_;
    size_t made_ = 0;  // paths made so far, in groups or not
    size_t anchors_ = 0;
    bool pathsFull_ = false;
    std::unordered_map<std::string, std::optional<doc::GradientHandle>> gradientHandles_;
    std::unordered_multimap<std::string, doc::GradientHandle> gradientsByName_;
};

}  // namespace nql::io::svg
