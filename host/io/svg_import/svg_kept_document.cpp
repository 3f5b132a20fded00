/*
 * Looks in an SVG's metadata for a whole document stored there and returns it in place of the
 * drawing, provided a digest of the file's text still equals the one stored beside it.
 * keptDocument finds the element, compares digests and only then parses; a failure after the
 * element is found becomes a warning and an empty result, so the caller can go on with the shapes.
 * selectKeptArt works on a document obtained this way and sets its selection from ids that follow
 * the order of its paths.
 */
#include "host/io/svg_import/svg_kept_document.h"

#include <algorithm>

#include "host/io/document_file.h"
#include "host/io/svg_metadata.h"

namespace nql::io::svg {

namespace {

// The namespace a prefix stands for where the element is.
std::string_view namespaceOf(const pugi::xml_node& element, std::string_view prefix) {
    const std::string attribute = "xmlns:" + std::string(prefix);
    // The nearest declaration wins, as XML scopes namespaces: the walk starts at the element
    // itself and goes outward until one ancestor declares the prefix.
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (const pugi::xml_attribute declared = node.attribute(attribute.c_str()))
            return declared.value();
    }
    return {};
}

pugi::xml_node keptElement(const pugi::xml_node& root) {
    for (const pugi::xml_node& metadata : root.children("metadata")) {
        for (const pugi::xml_node& child : metadata.children()) {
            const std::string_view name = child.name();
            const size_t colon = name.find(':');
            // The prefix may be any, since it is resolved to its namespace, but there must be one:
            // an element named plain "document" is passed over.
            if (child.type() == pugi::node_element && colon != std::string_view::npos &&
                name.substr(colon + 1) == "document" &&
                namespaceOf(child, name.substr(0, colon)) == keptDocumentNamespace) {
                return child;
            }
        }
    }
    return {};
}

}  // namespace

std::optional<doc::Document> keptDocument(std::string_view text, const pugi::xml_node& root,
                                          Warnings& warnings) {
    const pugi::xml_node element = keptElement(root);
    if (!element) return std::nullopt;
    const std::string_view digest = element.attribute("digest").value();
    // A missing digest attribute reads as empty text and counts as a changed drawing.
    if (digest.empty() || drawingDigest(text) != digest) {
        warnings.add("kept document",
                     "the drawing was changed since nql wrote it: the document kept in its "
                     "metadata is ignored and the file is read as drawn");
        return std::nullopt;
    }
    auto document = parseDocument(element.child_value(), "the document kept in the metadata");
    if (!document) {
        warnings.add("kept document", document.error().message + "; the file is read as drawn");
        return std::nullopt;
    }
    return std::move(document).value();
}

void selectKeptArt(doc::Document& document, const std::vector<std::string>& ids,
                   Warnings& warnings) {
    std::vector<std::string> missing = ids;
    size_t number = 0;
    for (size_t i = 0; i < document.artCount(); ++i) {
        const doc::ArtHandle art = *document.artAt(i);
        // Art that is no path takes no number: with something else at index 0 and paths at 1 and
        // 2, the paths are art-1 and art-2.
        if (document.path(art) == nullptr) continue;
        const std::string id = "art-" + std::to_string(++number);
        const bool chosen = std::find(ids.begin(), ids.end(), id) != ids.end();
        std::erase(missing, id);
        (void)document.setAttributes(art, doc::selectedAttribute,
                                     chosen ? uint32_t{doc::selectedAttribute} : 0u);
    }
    if (missing.empty()) return;
    std::string list;
    for (const std::string& id : missing) list += (list.empty() ? "'" : ", '") + id + "'";
    warnings.add("select", "no element to select has the id " + list);
}

}  // namespace nql::io::svg
