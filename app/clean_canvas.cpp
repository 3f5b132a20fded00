/*
 * Builds a canvas in two steps: canvasSizeOf parses the text into two checked sides, and
 * cleanCanvas turns them into a document. A gradient must become the current fill before its
 * placement is set, since the placement is edited within that fill.
 */
#include "app/clean_canvas.h"

#include <charconv>

#include "app/gradient_option.h"
#include "app/plugin_lookup.h"
#include "host/document/default_document.h"

namespace nql::app {

namespace {

int canvasSide(const std::string& text, const std::string& whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't read and reports overflow, so 600px and
    // 99999999999 are both refused; the end check also catches the second x of 600x600x2.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > 20000) {
        throw UsageError("--new " + whole + ": expected WxH, each side 1..20000");
    }
    return value;
}

}  // namespace

CanvasSize canvasSizeOf(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos)
        throw UsageError("--new " + text + ": expected WxH, e.g. 600x600");
    return {canvasSide(text.substr(0, cross), text), canvasSide(text.substr(cross + 1), text)};
}

doc::Document cleanCanvas(const CanvasSize& size, const std::string& gradientOption,
                          std::vector<std::string>* warnings) {
    doc::Document canvas(doc::ColorModel::rgb);
    if (!gradientOption.empty()) {
        applyGradientOption(canvas, gradientOption, warnings);
    } else {
        const doc::Document builtIn = doc::makeDefaultDocument();
        const auto& fill = std::get<doc::GradientFill>(builtIn.currentStyle().fill.color);
        useGradientAsFill(canvas, canvas.addGradient(*builtIn.gradient(fill.gradient)).value());
    }
    doc::PaintStyle style = canvas.currentStyle();
    // The style is a copy, so these edits count only once it is set back. std::get throws unless
    // the fill is a gradient, so both branches above must leave one current. At width 600 the
    // origin is at -300 and the length is 600.
    auto& fill = std::get<doc::GradientFill>(style.fill.color);
    fill.origin = {-size.width / 2.0f, 0};
    fill.length = static_cast<float>(size.width);
    (void)canvas.setCurrentStyle(style);
    doc::View view;
    view.width = static_cast<float>(size.width);
    view.height = static_cast<float>(size.height);
    (void)canvas.setView(canvas.viewAt(0).value(), view);
    return canvas;
}

}  // namespace nql::app
