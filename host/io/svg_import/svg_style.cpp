/*
 * Finds the style properties of an element and combines them with those of its parent.
 * ElementStyle splits the style attribute into declarations once, and its get answers from these
 * before trying the attribute of the same name. inheritStyle starts from a copy of the parent's
 * style and replaces just the properties for which get returns a usable value. An unreadable
 * colour, paint, opacity or stroke width leaves the inherited value in place and is reported
 * through invalid.
 */
#include "host/io/svg_import/svg_style.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/io/svg_import/svg_color.h"
#include "host/io/svg_import/svg_number_reader.h"

namespace nql::io::svg {

namespace {

std::string clipped(std::string_view text) {
    return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "...";
}

void invalid(Warnings& warnings, std::string_view property, std::string_view value) {
    warnings.add("value:" + std::string(property), std::string(property) + ": \"" + clipped(value) +
                                                       "\" cannot be read; inherited instead");
}

// A number, or a percentage of 1, limited to 0..1.
std::optional<double> opacityValue(std::string_view text) {
    text = trimmed(text);
    const bool percent = text.ends_with('%');
    const auto value = parseNumber(percent ? text.substr(0, text.size() - 1) : text);
    if (!value) return std::nullopt;
    // "50%" gives 0.5, "150%" gives 1 and "-0.2" gives 0; out of range is not an error.
    return std::clamp(percent ? *value / 100 : *value, 0.0, 1.0);
}

}  // namespace

ElementStyle::ElementStyle(const pugi::xml_node& element) : element_(element) {
    const std::string_view text = element.attribute("style").value();
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The pass beyond the end acts as a closing semicolon, so the last declaration is stored
        // even without one, or with a bracket left open.
        const char c = i < text.size() ? text[i] : ';';
        if (c == '(') ++depth;
        // A stray closing bracket must not take the depth below zero, or the next opening one
        // would no longer protect its semicolons.
        if (c == ')' && depth > 0) --depth;
        // Semicolons inside brackets belong to the value: "fill:url(a;b);stroke:red" gives two
        // declarations, not three.
        if (c != ';' || (depth > 0 && i < text.size())) continue;
        const std::string_view declaration = text.substr(start, i - start);
        start = i + 1;
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view value = trimmed(declaration.substr(colon + 1));
        if (const size_t bang = value.find("!important"); bang != std::string_view::npos) {
            value = trimmed(value.substr(0, bang));
        }
        declarations_.emplace_back(trimmed(declaration.substr(0, colon)), value);
    }
}

std::optional<std::string_view> ElementStyle::get(std::string_view property) const {
    std::optional<std::string_view> value;
    // The last declaration of a property wins.
    for (const auto& [name, text] : declarations_) {
        if (name == property) value = text;
    }
    if (!value) {
        const pugi::xml_attribute attribute = element_.attribute(std::string(property).c_str());
        if (attribute) value = trimmed(attribute.value());
    }
    // Tested after the choice of source, so "fill:inherit" in the style attribute also hides a
    // fill attribute. None makes the caller keep the parent's value.
    if (value && *value == "inherit") return std::nullopt;
    return value;
}

InheritedStyle inheritStyle(const InheritedStyle& parent, const ElementStyle& style,
                            const Viewport& viewport, Warnings& warnings) {
    InheritedStyle result = parent;
    if (auto value = style.get("color")) {
        if (auto rgba = parseColor(*value)) {
            // Set before the paints are read; "currentColor" for the colour itself simply means
            // the inherited one, hence no warning below.
            result.color = *rgba;
        } else if (*value != "currentColor") {
            invalid(warnings, "color", *value);
        }
    }
    for (auto [property, paint] :
         {std::pair{"fill", &result.fill}, std::pair{"stroke", &result.stroke}}) {
        if (auto value = style.get(property)) {
            if (auto parsed = parsePaint(*value)) {
                *paint = *parsed;
            } else {
                invalid(warnings, property, *value);
            }
        }
    }
    for (auto [property, opacity] : {std::pair{"fill-opacity", &result.fillOpacity},
                                     std::pair{"stroke-opacity", &result.strokeOpacity}}) {
        if (auto value = style.get(property)) {
            if (auto parsed = opacityValue(*value)) {
                *opacity = *parsed;
            } else {
                invalid(warnings, property, *value);
            }
        }
    }
    if (auto value = style.get("stroke-width")) {
        const auto width = parseLength(*value, viewport.base(Axis::diagonal));
        // Zero is a valid width and replaces the inherited one; a negative width is refused like
        // unreadable text.
        if (width && *width >= 0) {
            result.strokeWidth = *width;
        } else {
            invalid(warnings, "stroke-width", *value);
        }
    }
    // These keywords are compared without a warning: any rule but "evenodd" clears evenOdd, and
    // any visibility but "visible" hides. A child can turn visible again inside a hidden parent.
    if (auto value = style.get("fill-rule")) result.evenOdd = *value == "evenodd";
    if (auto value = style.get("visibility")) result.visible = *value == "visible";
    if (auto value = style.get("stroke-dasharray")) result.dashed = *value != "none";
    if (auto value = style.get("stroke-linejoin")) result.lineJoin = *value;
    if (auto value = style.get("stroke-linecap")) result.lineCap = *value;
    for (const char* property : {"marker", "marker-start", "marker-mid", "marker-end"}) {
        if (auto value = style.get(property)) result.markers = *value != "none";
    }
    return result;
}

std::optional<doc::BlendMode> blendModeNamed(std::string_view value) {
    // The doc:: qualifier is needed, since the plain name would find this function itself.
    return doc::blendModeNamed(trimmed(value));
}

}  // namespace nql::io::svg
