/*
 * Gets a gradient from a colour list, a file or raw bytes and makes it the current fill of a
 * document. The three entry points differ in how they parse and meet in addAsFill, which adds the
 * gradient to the document and passes the resulting handle to useGradientAsFill. Parsing is
 * finished before the document is touched, so text or bytes that cannot be read leave it
 * unchanged. Failures surface as UsageError.
 */
#include "app/gradient_option.h"

#include <filesystem>

#include "app/document_files.h"
#include "app/plugin_lookup.h"
#include "host/document/default_document.h"
#include "host/io/color_list_gradient.h"
#include "host/io/ggr_gradient.h"
#ifdef NQL_HAS_SVG_IMPORT
#include "host/io/svg_import/svg_import.h"
#endif

namespace nql::app {

namespace {

// Lower case, so that "Sunset.GGR" is matched by the comparisons with ".ggr".
std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

void report(const std::string& source, const std::vector<std::string>& found,
            std::vector<std::string>* warnings) {
    for (const std::string& warning : found) warnAboutInput(warnings, source, warning);
}

doc::Gradient gradientOf(const std::string& value, std::vector<std::string>* warnings) {
    // Colour lists are tried before the extension, so a value taken for a list is never opened as
    // a file; a bad one throws here.
    if (io::looksLikeColorList(value)) {
        auto gradient = io::gradientOfColorList(value);
        if (!gradient) throw UsageError("--gradient: " + gradient.error().message);
        return std::move(gradient).value();
    }
    const std::string extension = lowerExtension(value);
    if (extension == ".ggr") {
        auto read = io::readGgrFile(value);
        if (!read) throw UsageError(read.error().message);
        report(value, read->warnings, warnings);
        return std::move(read.value().gradient);
    }
#ifdef NQL_HAS_SVG_IMPORT
    if (extension == ".svg") {
        auto read = io::readFirstSvgGradient(value);
        if (!read) throw UsageError(read.error().message);
        report(value, read->warnings, warnings);
        return std::move(read.value().gradient);
    }
#endif
    // Also reached by an .svg file in a build without SVG import; gradientKinds then says that SVG
    // is not read.
    throw UsageError("--gradient " + value + ": expected " + gradientKinds());
}

// The placement of the current fill when it is a gradient, else the built-in document's.
doc::GradientFill placementFor(const doc::Document& document) {
    // The result still carries the gradient of the fill it came from; the caller has to put in its
    // own.
    if (const auto* current = std::get_if<doc::GradientFill>(&document.currentStyle().fill.color)) {
        return *current;
    }
    const doc::Document builtIn = doc::makeDefaultDocument();
    if (const auto* fill = std::get_if<doc::GradientFill>(&builtIn.currentStyle().fill.color))
        return *fill;
    // Reached only if the built-in document's fill is no gradient either: a default-made
    // placement.
    return {};
}

}  // namespace

std::string gradientKinds() {
#ifdef NQL_HAS_SVG_IMPORT
    return "a GIMP gradient (.ggr), an SVG file (its first gradient) or colours "
           "\"#rrggbb,#rrggbb[,...]\"";
#else
    return "a GIMP gradient (.ggr) or colours \"#rrggbb,#rrggbb[,...]\" (this build reads no SVG)";
#endif
}

// The handle must come from this same document. Works on a copy of the current style in which the
// fill alone is replaced, so the rest of the style stays as it was.
void useGradientAsFill(doc::Document& document, doc::GradientHandle gradient) {
    doc::GradientFill fill = placementFor(document);
    fill.gradient = gradient;
    doc::PaintStyle style = document.currentStyle();
    style.fill = {true, fill};
    // The document may refuse the style; the status is checked so that a refusal is reported and
    // not lost.
    if (const doc::Status set = document.setCurrentStyle(style); !set) {
        throw UsageError("the gradient cannot be the fill: " +
                         std::string(doc::describe(set.error())));
    }
}

namespace {

// The gradient has to be added first, because a fill refers to it by the handle that addGradient
// returns. `source` only names the origin in the error.
void addAsFill(doc::Document& document, doc::Gradient gradient, const std::string& source) {
    const auto added = document.addGradient(std::move(gradient));
    if (!added) {
        throw UsageError(source + ": the document refuses the gradient: " +
                         std::string(doc::describe(added.error())));
    }
    useGradientAsFill(document, *added);
}

}  // namespace

void applyGradientOption(doc::Document& document, const std::string& value,
                         std::vector<std::string>* warnings) {
    addAsFill(document, gradientOf(value, warnings), "--gradient " + value);
}

void applyColorList(doc::Document& document, const std::string& colors) {
    auto gradient = io::gradientOfColorList(colors);
    if (!gradient) throw UsageError("colours: " + gradient.error().message);
    addAsFill(document, std::move(gradient).value(), "colours");
}

// Here `extension` is compared as given, so it must be in lower case and with its dot. Colour
// lists are not accepted; they go through applyColorList.
void applyGradientBytes(doc::Document& document, const std::string& bytes,
                        const std::string& extension) {
    if (extension == ".ggr") {
        auto ggr = io::parseGgr(bytes, "the gradient");
        if (!ggr) throw UsageError(ggr.error().message);
        addAsFill(document, io::documentGradientOf(*ggr).gradient, "the gradient");
        return;
    }
#ifdef NQL_HAS_SVG_IMPORT
    if (extension == ".svg") {
        auto read = io::parseFirstSvgGradient(bytes, "the SVG file");
        if (!read) throw UsageError(read.error().message);
        addAsFill(document, std::move(read.value().gradient), "the SVG file");
        return;
    }
#endif
    throw UsageError("a gradient is read from " + gradientKinds());
}

}  // namespace nql::app
