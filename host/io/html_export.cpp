/*
 * Writes the page as nested boxes: a picture of the final size, an artwork box scaled and centred
 * in it, and one element per visible path. The constructor notes the artwork's bounds and which
 * paths have a style class; write() then settles the size and calls artElement for each path,
 * which splits the paint layers into runs of fills and single strokes for fillElement and
 * strokeElement. Everything inside the artwork box is placed in artwork units, and only that box's
 * transform turns them into page pixels. Later elements paint over earlier ones, so the order of
 * appending is the paint order.
 */
#include "host/io/html_export.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/io/css_export.h"

namespace nql::io {

namespace {

// Bytes a data: address in a CSS url("...") cannot carry as they are.
std::string percentEncoded(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The percent sign must be encoded too, or text that already looks like an escape would be
        // decoded. A # would start a fragment and cut the image short, and a quote or backslash
        // would disturb the CSS string. For example, < is 0x3C and becomes %3C.
        if (c == '%' || c == '#' || c == '<' || c == '>' || c == '"' || c == '\\') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

class HtmlWriter {
  public:
    HtmlWriter(const doc::Document& document, const HtmlOptions& options)
        : document_(document), options_(options), artwork_(paint::artworkBox(document)) {
        for (const CssStyleClass& style : cssStyleClasses(document)) {
            if (style.path != nullptr) classOf_[style.path] = style.name;
        }
    }

    std::string write() {
        const double margin = options_.margin;
        // Artwork without extent, such as a single point, counts as one unit a side, so with no
        // margin the divisions below still have a divisor above zero.
        const double artWidth = std::max(1.0, static_cast<double>(artwork_.width())) + 2 * margin;
        const double artHeight = std::max(1.0, static_cast<double>(artwork_.height())) + 2 * margin;
        double width = options_.width.value_or(static_cast<int>(std::ceil(artWidth)));
        double height = options_.height.value_or(static_cast<int>(std::ceil(artHeight)));
        // One side alone gives the other in the artwork's proportions, as the PNG does.
        if (options_.width && !options_.height) height = std::round(width * artHeight / artWidth);
        // For artwork of 200 by 100, a height of 300 alone gives a width of 600.
        if (options_.height && !options_.width) width = std::round(height * artWidth / artHeight);
        // Fitted and centred as the PNG is.
        const double scale = std::min(width / artWidth, height / artHeight);
        // The smaller scale leaves spare room on one axis, which is split evenly: 200 by 100 in a
        // page of 400 by 400 gets scale 2, dx 0 and dy 100.
        const double dx = (width - artWidth * scale) / 2, dy = (height - artHeight * scale) / 2;

        std::string body;
        // The background passes through the artwork's transform, so the page's corners are mapped
        // back through it. With scale 2, dy 100 and a page 400 high, top is -50 and height 200,
        // which lands on 0..400 of the page.
        if (options_.background) {
            // Inside the artwork's own stacking context, so the art blends onto it.
            body += "<div class=\"nql-background\" style=\"left: " + cssNumber(-dx / scale) +
                    "px; top: " + cssNumber(-dy / scale) +
                    "px; width: " + cssNumber(width / scale) +
                    "px; height: " + cssNumber(height / scale) +
                    "px; background: " + cssColor(*options_.background) + "\"></div>\n";
        }
        const auto paths = paint::allPaths(document_);
        for (size_t i = 0; i < paths.size(); ++i) {
            // The id counts hidden paths as well, so hiding one leaves a gap and does not renumber
            // the others.
            if (!paths[i]->hidden) body += artElement(*paths[i], i + 1);
        }

        // The transform's origin must be the top left corner, because dx and dy are worked out for
        // scaling from there. Isolating the artwork keeps blend modes from reaching the page
        // behind it, and isolating each path keeps its layers' blending within the path.
        return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>NQL "
               "picture</title>\n"
               "<style>\n" +
               formatCss(document_) +
               "html, body { margin: 0; padding: 0; }\n"
               ".nql-picture { position: relative; overflow: hidden; width: " +
               cssNumber(width) + "px; height: " + cssNumber(height) +
               "px; }\n"
               ".nql-artwork { position: absolute; left: 0; top: 0; width: " +
               cssNumber(artWidth) + "px; height: " + cssNumber(artHeight) +
               "px; isolation: isolate; transform-origin: 0 0; transform: matrix(" +
               cssNumber(scale) + ", 0, 0, " + cssNumber(scale) + ", " + cssNumber(dx) + ", " +
               cssNumber(dy) +
               "); }\n"
               ".nql-background, .nql-art, .nql-art > div { position: absolute; }\n"
               ".nql-art { left: 0; top: 0; width: 100%; height: 100%; isolation: isolate; }\n"
               "</style>\n</head>\n<body>\n<div class=\"nql-picture\"><div "
               "class=\"nql-artwork\">\n" +
               body + "</div></div>\n</body>\n</html>\n";
    }

  private:
    // Where a box of the artwork lies on the artwork element.
    std::string placed(const CssBox& box) const {
        // Artwork y grows upwards and CSS top grows downwards, so the distance is taken from the
        // artwork's upper edge: an edge at 100, a margin of 10 and a box top of 80 give 30px.
        return "left: " + cssNumber(box.left - artwork_.left + options_.margin) +
               "px; top: " + cssNumber(artwork_.top + options_.margin - box.top) + "px; ";
    }

    std::string artElement(const doc::Path& path, size_t number) {
        std::string element = "<div class=\"nql-art\" id=\"art-" + std::to_string(number) + "\"";
        std::string style;
        if (path.blendMode != doc::BlendMode::normal)
            style += "mix-blend-mode: " + std::string(doc::cssName(path.blendMode)) + "; ";
        if (path.opacity < 1) style += "opacity: " + cssNumber(std::max(0.0f, path.opacity)) + "; ";
        if (!style.empty()) element += " style=\"" + style + "\"";
        element += ">\n";

        const std::vector<paint::PaintLayer> layers = paint::layersOf(document_, path);
        // Counted with the same test the loop below uses, so a run has this size exactly when no
        // painted stroke divides the fills.
        const size_t fillCount = std::count_if(
            layers.begin(), layers.end(),
            [](const paint::PaintLayer& l) { return !l.stroke && paintsSomething(l); });
        // Fills stack on one element up to the next stroke; the element blends as its bottom
        // layer does onto what lies under it.
        std::vector<const paint::PaintLayer*> run;
        bool first = true;
        auto flush = [&] {
            if (run.empty()) return;
            // The style class stands for all the fills together. If a stroke divided them, using
            // it for each run would paint every fill twice, so partial runs write their own
            // backgrounds.
            const bool whole = run.size() == fillCount;
            element += fillElement(path, run, first, whole);
            first = false;
            run.clear();
        };
        for (const paint::PaintLayer& layer : layers) {
            if (!paintsSomething(layer)) continue;
            if (!layer.stroke) {
                run.push_back(&layer);
                continue;
            }
            // The fills gathered so far lie under this stroke and must be written before it.
            flush();
            element += strokeElement(path, layer, first);
            first = false;
        }
        // Fills above the last stroke, or all of them when there is no stroke, are still waiting
        // here.
        flush();
        return element + "</div>\n";
    }

    std::string fillElement(const doc::Path& path, const std::vector<const paint::PaintLayer*>& run,
                            bool bottom, bool wholeStyle) {
        const CssBox box = cssBoxOf(path);
        std::string style = placed(box);
        std::string classes;
        const auto named = classOf_.find(&path);
        // With the class, only the place is written inline here; size and backgrounds are left to
        // the class's rule.
        if (wholeStyle && named != classOf_.end()) {
            classes = " class=\"" + named->second + "\"";
        } else {
            bool approximated = false;
            style += "width: " + cssNumber(box.width) + "px; height: " + cssNumber(box.height) +
                     "px; " + cssBackground(run, box, approximated);
        }
        // The bottom element has nothing beneath it inside the isolated path element, so a blend
        // mode would change nothing there.
        if (!bottom)
            style += "mix-blend-mode: " + std::string(doc::cssName(run.front()->blendMode)) + "; ";
        // The outline is given relative to the same box that places the element, so the two must
        // not be computed from different boxes. Single quotes are needed because the style
        // attribute itself stands in double quotes.
        style += "clip-path: path('" + cssPathData(path, box) + "');";
        std::replace(style.begin(), style.end(), '\n', ' ');
        return "<div" + classes + " style=\"" + style + "\"></div>\n";
    }

    std::string strokeElement(const doc::Path& path, const paint::PaintLayer& layer, bool bottom) {
        // A negative width counts as 0, as it would otherwise shrink the box and give an invalid
        // stroke-width.
        const double width = std::max(0.0f, layer.strokeWidth);
        // A miter reaches at most twice the width beyond the outline at SVG's limit of 4.
        const CssBox box = cssBoxOf(path, 2 * width + 1);
        bool approximated = false;
        std::string style = placed(box) + "width: " + cssNumber(box.width) +
                            "px; height: " + cssNumber(box.height) + "px; " +
                            cssBackground({&layer}, box, approximated);
        if (!bottom)
            style += "mix-blend-mode: " + std::string(doc::cssName(layer.blendMode)) + "; ";
        // The mask lets the background show only where the white stroke is opaque; with no fill,
        // the inside of the outline stays empty. The image has the box's size, so path data
        // relative to the box needs no further offset.
        const std::string mask = "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                                 cssNumber(box.width) + "' height='" + cssNumber(box.height) +
                                 "'><path d='" + cssPathData(path, box) +
                                 "' fill='none' stroke='white' stroke-width='" + cssNumber(width) +
                                 "' stroke-miterlimit='4'/></svg>";
        // The address needs double quotes in CSS, written as entities because they stand inside a
        // double-quoted attribute.
        const std::string url = "url(&quot;data:image/svg+xml," + percentEncoded(mask) + "&quot;)";
        style += "-webkit-mask: " + url + " 0 0 / 100% 100% no-repeat; mask: " + url +
                 " 0 0 / 100% 100% no-repeat;";
        std::replace(style.begin(), style.end(), '\n', ' ');
        return "<div style=\"" + style + "\"></div>\n";
    }

    // Held by reference, and classOf_ is keyed by the addresses of its paths, so the document must
    // outlive the writer unchanged.
    const doc::Document& document_;
    HtmlOptions options_;
    paint::Box artwork_;
    std::map<const doc::Path*, std::string> classOf_;
};

}  // namespace

std::string formatHtml(const doc::Document& document, const HtmlOptions& options) {
    return HtmlWriter(document, options).write();
}

}  // namespace nql::io
