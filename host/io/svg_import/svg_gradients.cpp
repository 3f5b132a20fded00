/*
 * Indexes the elements of an SVG tree by id and reads its gradients, with what they inherit by
 * href, into SvgGradient values. The constructor of GradientTable fills the index and the ordered
 * list; resolve and first then both go through read, which follows the hrefs into a chain and
 * takes inheritable properties from the nearest element that has them. resolve keeps its results,
 * so a gradient asked for repeatedly is read, and warned about, once. The table holds pugixml
 * handles and the geometry holds views of attribute text, so the XML document must outlive both.
 */
#include "host/io/svg_import/svg_gradients.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "host/io/svg_import/svg_number_reader.h"
#include "host/io/svg_import/svg_style.h"
#include "host/io/svg_import/svg_transform.h"

namespace nql::io::svg {

namespace {

constexpr std::array<const char*, 4> kLinearGeometry{"x1", "y1", "x2", "y2"};
constexpr std::array<const char*, 6> kRadialGeometry{"cx", "cy", "r", "fx", "fy", "fr"};

std::string clipped(std::string_view text) {
    return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "...";
}

// An href wins over xlink:href even when it is empty, since the test is for the attribute and not
// its value.
std::string_view hrefOf(const pugi::xml_node& element) {
    pugi::xml_attribute href = element.attribute("href");
    if (!href) href = element.attribute("xlink:href");
    return trimmed(href.value());
}

// "30%" and "0.3" both give 0.3, and "120%" is held to 1. It reads stop-opacity as well, which
// takes the same forms and range.
std::optional<double> offsetValue(std::string_view text) {
    text = trimmed(text);
    const bool percent = text.ends_with('%');
    const auto value = parseNumber(percent ? text.substr(0, text.size() - 1) : text);
    if (!value) return std::nullopt;
    return std::clamp(percent ? *value / 100 : *value, 0.0, 1.0);
}

std::vector<SvgStop> readStops(const pugi::xml_node& element, const std::string& id,
                               Warnings& warnings) {
    std::vector<SvgStop> stops;
    for (const pugi::xml_node& child : element.children("stop")) {
        if (stops.size() == maxStopsPerGradient) {
            warnings.add("stops", "gradient '" + clipped(id) + "': only the first " +
                                      std::to_string(maxStopsPerGradient) + " stops are read");
            break;
        }
        const ElementStyle style(child);
        SvgStop stop;
        const std::string_view offsetText = child.attribute("offset").value();
        if (const auto offset = offsetValue(offsetText)) {
            stop.offset = *offset;
        } else if (child.attribute("offset")) {
            // Reached only when the attribute is there: a stop with no offset keeps 0 without a
            // warning.
            warnings.add("stop offset",
                         "stop offset \"" + clipped(offsetText) + "\" cannot be read; 0 is used");
        }
        // Offsets never go back: a smaller one is the one before.
        if (!stops.empty()) stop.offset = std::max(stop.offset, stops.back().offset);
        if (const auto text = style.get("stop-color"); text && *text != "currentColor") {
            if (const auto color = parseColor(*text)) {
                stop.color = *color;
            } else {
                warnings.add("stop-color",
                             "stop-color \"" + clipped(*text) + "\" cannot be read; black is used");
            }
        } else if (text) {
            // currentColor stands for the color property; where that is absent or unreadable the
            // stop is opaque black, without a warning.
            const auto color = style.get("color");
            stop.color = color ? parseColor(*color).value_or(Rgba{}) : Rgba{};
        }
        // Must follow the colour, whose assignment replaces the alpha too: rgba(0,0,0,0.5) with a
        // stop-opacity of 0.5 ends at 0.25.
        if (const auto text = style.get("stop-opacity")) {
            const auto opacity = offsetValue(*text);
            if (opacity) stop.color.a *= *opacity;
            if (!opacity)
                warnings.add("stop-opacity",
                             "stop-opacity \"" + clipped(*text) + "\" cannot be read; 1 is used");
        }
        stops.push_back(stop);
    }
    return stops;
}

}  // namespace

bool isGradientElement(std::string_view name) {
    return name == "linearGradient" || name == "radialGradient";
}

GradientTable::GradientTable(const pugi::xml_node& root) {
    struct Collector : pugi::xml_tree_walker {
        GradientTable& table;
        explicit Collector(GradientTable& owner) : table(owner) {}
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element) return true;
            const std::string_view id = trimmed(node.attribute("id").value());
            // emplace leaves an id that is already there alone, so the first one met wins. An
            // empty id is not stored, so an href of just "#" finds nothing.
            if (!id.empty()) table.elements_.emplace(std::string(id), node);
            if (isGradientElement(node.name())) table.inOrder_.push_back(node);
            return true;
        }
    } collector(*this);
    // pugixml walks the tree without recursion, so no depth can exhaust the stack.
    pugi::xml_node(root).traverse(collector);
    // traverse calls for_each for the descendants only, so the root's own id is added here.
    const std::string_view id = trimmed(root.attribute("id").value());
    if (!id.empty()) elements_.emplace(std::string(id), root);
}

const SvgGradient* GradientTable::resolve(std::string_view id, Warnings& warnings) {
    const std::string key(id);
    if (const auto found = resolved_.find(key); found != resolved_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    // The slot is made before the lookup, so an id that names no gradient is remembered too. The
    // pointers handed out stay valid while the table lives, as unordered_map does not move its
    // elements when it grows.
    std::optional<SvgGradient>& slot = resolved_[key];
    const auto element = elements_.find(key);
    if (element != elements_.end() && isGradientElement(element->second.name())) {
        slot = read(element->second, warnings);
    }
    return slot ? &*slot : nullptr;
}

std::optional<SvgGradient> GradientTable::first(Warnings& warnings) const {
    // Gradients passed over on the way are read in full, so their warnings stay in the list. Stops
    // may be inherited, so looking only at the element's own children would miss some.
    for (const pugi::xml_node& element : inOrder_) {
        SvgGradient gradient = read(element, warnings);
        if (!gradient.stops.empty()) return gradient;
    }
    return std::nullopt;
}

SvgGradient GradientTable::read(const pugi::xml_node& element, Warnings& warnings) const {
    const std::string key(trimmed(element.attribute("id").value()));
    // The chain of elements this one inherits from, itself first.
    std::vector<pugi::xml_node> chain{element};
    // Starts with the element's own id, so a reference back to it is caught: a to b to a leaves
    // the chain a, b.
    std::unordered_set<std::string> seen{key};
    for (std::string_view href = hrefOf(chain.back()); !href.empty(); href = hrefOf(chain.back())) {
        const std::string target(href.starts_with('#') ? href.substr(1) : href);
        const auto next = elements_.find(target);
        if (!href.starts_with('#') || next == elements_.end() ||
            !isGradientElement(next->second.name())) {
            warnings.add("href missing",
                         "gradient '" + clipped(chain.back().attribute("id").value()) +
                             "' refers to \"" + clipped(href) +
                             "\", which is no gradient of the file; it inherits nothing from it");
            break;
        }
        if (!seen.insert(target).second) {
            warnings.add("href cycle", "gradient '" + clipped(key) +
                                           "' refers to itself through href; the cycle is cut");
            break;
        }
        // The chain counts the element itself, so with a limit of 32 it inherits from at most 31
        // others.
        if (chain.size() == maxHrefChain) {
            warnings.add("href chain", "gradient '" + clipped(key) +
                                           "' inherits through more than " +
                                           std::to_string(maxHrefChain) +
                                           " gradients by href; the chain is cut there");
            break;
        }
        chain.push_back(next->second);
    }

    SvgGradient gradient;
    gradient.id = key;
    gradient.radial = std::string_view(element.name()) == "radialGradient";
    const std::string_view dataName = element.attribute("data-name").value();
    gradient.name = !dataName.empty() ? std::string(dataName) : !key.empty() ? key : "Gradient";
    // The nearest element with the attribute wins, even if its value is empty. With sameTypeOnly,
    // elements of the other type are passed over without ending the search: a linear gradient can
    // take x1 from a linear one that lies behind a radial one.
    auto inherited = [&](const char* name, bool sameTypeOnly) -> std::optional<std::string_view> {
        for (const pugi::xml_node& link : chain) {
            if (sameTypeOnly && std::string_view(link.name()) != chain.front().name()) continue;
            if (const pugi::xml_attribute attribute = link.attribute(name))
                return trimmed(attribute.value());
        }
        return std::nullopt;
    };
    if (const auto units = inherited("gradientUnits", false)) {
        gradient.objectBoundingBox = *units != "userSpaceOnUse";
    }
    if (const auto transform = inherited("gradientTransform", false)) {
        if (const auto map = parseTransform(*transform)) {
            gradient.transform = *map;
        } else {
            warnings.add("gradientTransform",
                         "gradientTransform \"" + clipped(*transform) +
                             "\" cannot be read; the gradient is drawn without it");
        }
    }
    if (const auto spread = inherited("spreadMethod", false)) {
        gradient.padded = *spread == "pad";
        if (!gradient.padded) {
            warnings.add("spreadMethod",
                         "spreadMethod \"" + clipped(*spread) +
                             "\" is not kept: gradients are padded with their end colours");
        }
    }
    // The two arrays differ in type by their size, so each is copied to a vector to give the
    // conditional one type; the loop keeps that vector alive.
    for (const char* name :
         gradient.radial
             ? std::vector<const char*>(kRadialGeometry.begin(), kRadialGeometry.end())
             : std::vector<const char*>(kLinearGeometry.begin(), kLinearGeometry.end())) {
        if (const auto value = inherited(name, true)) gradient.geometry.emplace(name, *value);
    }
    // Stops are taken as a whole set from the first element that has one; sets are not merged.
    for (const pugi::xml_node& link : chain) {
        if (link.child("stop")) {
            gradient.stops = readStops(link, key, warnings);
            break;
        }
    }
    return gradient;
}

}  // namespace nql::io::svg
