/*
 * Turns SVG text or a file into a document, or into the first gradient with stops that it holds.
 * parseSvgDocument returns the document kept in the file if there is one; otherwise it works out
 * the viewport and the map to artwork, then lets the shape reader fill a new document. The file
 * variants read the text and hand it on. One Warnings object serves a whole call and its lines are
 * taken last; a call that fails returns the error alone.
 */
#include "host/io/svg_import/svg_import.h"

#include <unordered_set>

#include "host/io/imported_name.h"
#include "host/io/svg_import/svg_gradient_stops.h"
#include "host/io/svg_import/svg_gradients.h"
#include "host/io/svg_import/svg_kept_document.h"
#include "host/io/svg_import/svg_length.h"
#include "host/io/svg_import/svg_number_reader.h"
#include "host/io/svg_import/svg_shape_reader.h"
#include "host/io/svg_import/svg_transform.h"
#include "host/io/svg_import/svg_xml.h"

namespace nql::io {

namespace {

using svg::Affine;

struct ViewBox {
    double left = 0, top = 0, width = 0, height = 0;
};

std::optional<ViewBox> viewBoxOf(const pugi::xml_node& root, svg::Warnings& warnings) {
    const pugi::xml_attribute attribute = root.attribute("viewBox");
    if (!attribute) return std::nullopt;
    svg::NumberReader reader(attribute.value());
    double values[4];
    for (double& value : values) {
        reader.skipSeparator();
        const auto number = reader.number();
        if (!number) {
            warnings.add("viewBox", "viewBox \"" + std::string(attribute.value()).substr(0, 40) +
                                        "\" cannot be read; the width and height are used");
            return std::nullopt;
        }
        value = *number;
    }
    // Four readable numbers are not enough: text left over, or a width or height that is NaN, zero
    // or negative, is refused too, as in "0 0 200 0".
    if (!reader.atEnd() || !(values[2] > 0) || !(values[3] > 0)) {
        warnings.add("viewBox", "viewBox \"" + std::string(attribute.value()).substr(0, 40) +
                                    "\" cannot be read; the width and height are used");
        return std::nullopt;
    }
    return ViewBox{values[0], values[1], values[2], values[3]};
}

// The group that holds the whole content and flips y at scale 1, as nql writes its files.
std::optional<Affine> contentFlip(const pugi::xml_node& root) {
    std::optional<Affine> flip;
    size_t drawn = 0;
    for (const pugi::xml_node& child : root.children()) {
        const std::string_view name = child.name();
        if (child.type() != pugi::node_element || name.find(':') != std::string_view::npos ||
            name == "defs" || name == "title" || name == "desc" || name == "metadata") {
            continue;
        }
        // Groups and other elements count alike, since a single shape beside the flipped group
        // means that the group does not hold the whole content.
        ++drawn;
        if (name != "g") continue;
        const auto map = svg::parseTransform(child.attribute("transform").value());
        // The comparisons are exact but the move may be anything: matrix(1 0 0 -1 0 100) passes, a
        // flip at scale 2 does not.
        if (map && map->a == 1 && map->b == 0 && map->c == 0 && map->d == -1) flip = map;
    }
    return drawn == 1 ? flip : std::nullopt;
}

}  // namespace

doc::Result<SvgImport, FileError> parseSvgDocument(std::string_view text, std::string_view fileName,
                                                   const SvgImportOptions& options) {
    svg::Warnings warnings;
    auto xml = svg::parseSvgXml(text, fileName, warnings);
    if (!xml) return xml.error();
    const pugi::xml_node root = xml->root;
    if (std::optional<doc::Document> kept = svg::keptDocument(text, root, warnings)) {
        if (options.selectIds) svg::selectKeptArt(*kept, *options.selectIds, warnings);
        return SvgImport{std::move(*kept), warnings.lines()};
    }

    // Percentages count from the viewBox, else the width and height, else 100 by 100.
    svg::Viewport viewport;
    const std::optional<ViewBox> viewBox = viewBoxOf(root, warnings);
    double top = 0;
    if (viewBox) {
        viewport = {viewBox->width, viewBox->height};
        top = viewBox->top;
    } else {
        // With a base of 0 a percentage comes to 0 and fails the test below, so width="100%"
        // leaves the default in place. Each side is judged on its own.
        const auto width = svg::parseLength(root.attribute("width").value(), 0);
        const auto height = svg::parseLength(root.attribute("height").value(), 0);
        if (width && *width > 0) viewport.width = *width;
        if (height && *height > 0) viewport.height = *height;
    }
    // SVG's y runs down and the artwork's up. With a viewBox of "0 10 200 100" y becomes 110 - y,
    // so the top edge at 10 goes to 100 and the bottom edge at 110 to 0.
    const Affine bottomUp{1, 0, 0, -1, 0, top + viewport.height};
    const std::optional<Affine> flip = contentFlip(root);
    // Followed by its inverse, the group's own transform cancels out. The flip has determinant -1,
    // so the inverse exists.
    const Affine rootToArtwork = flip ? flip->inverse() : bottomUp;

    std::optional<std::unordered_set<std::string>> selectIds;
    if (options.selectIds) selectIds.emplace(options.selectIds->begin(), options.selectIds->end());
    svg::GradientTable gradients(root);
    SvgImport result{doc::Document(doc::ColorModel::rgb), {}};
    // The reader is given result.document, so result must stay in place until finish has run, and
    // the warning lines are taken after that.
    svg::ShapeReader reader(result.document, gradients, viewport, warnings, std::move(selectIds));
    reader.readRoot(root, rootToArtwork);
    reader.finish();
    result.warnings = warnings.lines();
    return result;
}

doc::Result<SvgImport, FileError> readSvgDocument(const std::filesystem::path& file,
                                                  const SvgImportOptions& options) {
    auto text = svg::readSvgText(file);
    if (!text) return text.error();
    return parseSvgDocument(*text, file.string(), options);
}

doc::Result<SvgGradientRead, FileError> parseFirstSvgGradient(std::string_view text,
                                                              std::string_view fileName) {
    svg::Warnings warnings;
    auto xml = svg::parseSvgXml(text, fileName, warnings);
    if (!xml) return xml.error();
    const svg::GradientTable gradients(xml->root);
    const std::optional<svg::SvgGradient> found = gradients.first(warnings);
    if (!found) return FileError{std::string(fileName) + ": holds no gradient with stops"};
    SvgGradientRead read;
    read.gradient.name = importedName(found->name, "Gradient");
    read.gradient.type = found->radial ? doc::GradientType::radial : doc::GradientType::linear;
    read.gradient.stops = svg::documentStops(found->stops);
    // A single stop becomes an even ramp: one at 40 is moved to 0 and its copy put at 100. The
    // list is not empty here, as first passes over gradients without stops and documentStops keeps
    // the first stop it is given.
    if (read.gradient.stops.size() == 1) {
        doc::GradientStop end = read.gradient.stops.front();
        read.gradient.stops.front().rampPoint = 0;
        end.rampPoint = 100;
        read.gradient.stops.push_back(end);
    }
    read.warnings = warnings.lines();
    return read;
}

doc::Result<SvgGradientRead, FileError> readFirstSvgGradient(const std::filesystem::path& file) {
    auto text = svg::readSvgText(file);
    if (!text) return text.error();
    return parseFirstSvgGradient(*text, file.string());
}

}  // namespace nql::io
