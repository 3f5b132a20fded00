// Art styles: stacked paint fields, each a stroke or a fill with its gradient placement and the
// blend entries ("Mode", "Opacity") a dictionary attached to it. A style parser is the working
// list of paint fields from which a style is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/document/color.h"
#include "host/document/handle.h"

namespace nql::doc {

enum class PaintFieldType : uint8_t { stroke, fill };

// Where a field's gradient starts and how long it runs.
struct FillPlacement {
    float originX = 0;
    float originY = 0;
    float length = 0;
    friend bool operator==(const FillPlacement&, const FillPlacement&) = default;
};

// Only the entries that were set: an unset mode composites normally, an unset opacity is 1.
struct BlendEntries {
    std::optional<int32_t> mode;  // 0..15
    std::optional<float> opacity;
    friend bool operator==(const BlendEntries&, const BlendEntries&) = default;
};

// A stroke field draws with the stroke width of the path the style is applied to.
struct PaintField {
    PaintFieldType type = PaintFieldType::fill;
    Color color;
    FillPlacement placement;
    BlendEntries blend;
    friend bool operator==(const PaintField&, const PaintField&) = default;
};

// Fields in stacking order, top first: the last is painted first, at the bottom.
struct ArtStyle {
    std::optional<std::string> name;  // empty when unnamed or released
    std::vector<PaintField> fields;
    friend bool operator==(const ArtStyle&, const ArtStyle&) = default;
};

// The parser's fields are document objects of their own, so a plug-in can hold a field after
// appending it (to attach a blend dictionary); making a style copies their values.
struct StyleParser {
    std::vector<PaintFieldHandle> fields;
    friend bool operator==(const StyleParser&, const StyleParser&) = default;
};

}  // namespace nql::doc
