/*
 * Reads the text of a fill or stroke into a Paint. parsePaint handles references and passes other
 * text to plainPaint, which knows none, currentColor and colours; the text after a reference goes
 * through plainPaint too and becomes the fallback. Nothing is looked up here: a reference keeps
 * only its id.
 */
#include "host/io/svg_import/svg_paint.h"

namespace nql::io::svg {

namespace {

// A paint that is not a reference.
std::optional<Paint> plainPaint(std::string_view text) {
    Paint paint;
    // A fresh Paint is already of kind none.
    if (text == "none") return paint;
    if (text == "currentColor" || text == "currentcolor") {
        paint.kind = Paint::currentColor;
        return paint;
    }
    const auto rgba = parseColor(text);
    if (!rgba) return std::nullopt;
    paint.kind = Paint::color;
    paint.rgba = *rgba;
    return paint;
}

}  // namespace

std::optional<Paint> parsePaint(std::string_view text) {
    text = trimmed(text);
    if (!text.starts_with("url(")) return plainPaint(text);
    const size_t close = text.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view target = trimmed(text.substr(4, close - 4));
    // The id may stand in single or double quotes, but both ends must have the same one: url("#a")
    // and url(#a) both give the id "a".
    if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'') &&
        target.back() == target.front()) {
        target = trimmed(target.substr(1, target.size() - 2));
    }
    // Only references within the file: nql never opens another file because a file names it.
    if (!target.starts_with('#') || target.size() < 2) return std::nullopt;
    Paint paint;
    paint.kind = Paint::reference;
    paint.id = std::string(target.substr(1));
    const std::string_view rest = trimmed(text.substr(close + 1));
    if (!rest.empty()) {
        // A fallback that cannot be read makes the whole value unreadable, the reference included.
        const auto fallback = plainPaint(rest);
        if (!fallback) return std::nullopt;
        paint.fallback = fallback->kind;
        paint.fallbackRgba = fallback->rgba;
    }
    return paint;
}

}  // namespace nql::io::svg
