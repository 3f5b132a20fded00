// Writing the JSON document file. Ids are positions in their lists (from 1), never handle
// values, so the bytes depend only on what the document holds. Keys keep the order written here.
#include <unordered_map>

#include "host/io/document_file.h"
#include "host/io/json_node.h"
#include "host/io/json_reals.h"

namespace nql::io {
namespace {

using namespace nql::doc;

// A reference to an object that is not in the document's lists; a consistent document has none.
struct DanglingReference {
    // A phrase with its article, such as "a gradient", which writeDocumentJson sets into the
    // middle of its message.
    const char* what;
};

// A point is a two-element list, x first, so the order alone tells the coordinates apart.
Json point(Point p) {
    return Json::array({realToJson(p.x), realToJson(p.y)});
}

// Writes one document to one sink. The constructor numbers the gradients and art styles, and
// write() then walks the document's lists in a fixed order, building each element as a small tree
// and adding its text to piece_. Both references are only borrowed, so the document and the sink
// must outlive the writer, and the document's lists must not change between construction and
// write(), or the ids would no longer match the positions.
class DocumentWriter {
  public:
    DocumentWriter(const Document& doc, ByteSink& sink) : doc_(doc), sink_(sink) {
        // Both lists are numbered before any text is written, so a color or a path can look up its
        // id wherever it stands in the file. The first gradient, at position 0, gets id 1; write()
        // must pass the same i + 1 as the element's own id.
        for (size_t i = 0; i < doc.gradientCount(); ++i)
            gradientIds_[doc.gradientAt(i)->value] = static_cast<int64_t>(i + 1);
        for (size_t i = 0; i < doc.artStyleCount(); ++i)
            artStyleIds_[doc.artStyleAt(i)->value] = static_cast<int64_t>(i + 1);
    }

    // The file's text, written as the library writes a whole tree with an indent of 2, but one
    // list element at a time, so no tree larger than one element is ever built, and handed to
    // the sink in pieces of about kPiece bytes, so the text is never held whole.
    void write() {
        std::string& out = piece_;
        // A piece is flushed only after a whole element has been added, so it usually runs past
        // kPiece. The extra quarter gives 81920 bytes of room, and a larger element simply makes
        // the string grow.
        out.reserve(kPiece + kPiece / 4);
        out += "{\n";
        scalar(out, "format", documentFormat);
        scalar(out, "version", documentVersion);
        scalar(out, "colorModel", colorModelName(doc_.colorModel()));
        elements(out, "gradients", doc_.gradientCount(),
                 [&](size_t i) { return gradient(i + 1, *doc_.gradient(*doc_.gradientAt(i))); });
        // Swatches are written without an id, unlike gradients and art styles, and carry their
        // color in full.
        elements(out, "swatches", doc_.swatchCount(), [&](size_t i) {
            const Swatch& s = *doc_.swatch(*doc_.swatchAt(i));
            Json json = Json::object();
            json["name"] = s.name;
            json["color"] = color(s.color);
            return json;
        });
        elements(out, "artStyles", doc_.artStyleCount(),
                 [&](size_t i) { return artStyle(i + 1, *doc_.artStyle(*doc_.artStyleAt(i))); });
        elements(out, "symbols", doc_.symbolCount(), [&](size_t i) {
            const Symbol& s = *doc_.symbol(*doc_.symbolAt(i));
            Json json = Json::object();
            json["id"] = i + 1;
            json["name"] = s.name;
            json["art"] = path(std::nullopt, s.art);
            return json;
        });
        // The style is a single object, so its key is written by hand here and its later lines are
        // indented by the two blanks of a top-level member.
        out += "  \"currentStyle\": ";
        appendIndented(out, paintStyle(doc_.currentStyle()), "  ");
        out += ",\n";
        elements(out, "art", doc_.artCount(),
                 [&](size_t i) { return path(i + 1, *doc_.path(*doc_.artAt(i))); });
        elements(out, "views", doc_.viewCount(), [&](size_t i) {
            const View& v = *doc_.view(*doc_.viewAt(i));
            Json json = Json::object();
            json["center"] = point(v.center);
            json["zoom"] = realToJson(v.zoom);
            json["size"] = Json::array({realToJson(v.width), realToJson(v.height)});
            return json;
        });
        // At least these two characters are still in the buffer: elements() adds its ",\n" after
        // its last possible flush, so even a list that has just emptied the buffer leaves them
        // there. Flushing after that separator would break this line.
        out.resize(out.size() - 2);  // the last member's ",\n"
        out += "\n}\n";
        // The rest goes out whatever its size; a small document reaches the sink in this one call.
        sink_.write(out);
        out.clear();
    }

  private:
    // A value as dump(2) writes it, each line after the first starting with `indent`: JSON
    // strings hold no raw line breaks, so every one is the layout's.
    static void appendIndented(std::string& out, const Json& value, std::string_view indent) {
        // The first line gets no indent because the caller has already written what stands before
        // it. With four blanks, the lines {, "a": 1 and } come out with 0, 6 and 4 blanks in
        // front, the 6 being dump's own 2 plus 4. The dump throws a Json exception on text that is
        // not UTF-8, which writeDocumentJson catches.
        const std::string text = value.dump(2);
        size_t from = 0;
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
            out.append(text, from, at + 1 - from);
            out += indent;
            from = at + 1;
        }
        // The last line has no line break after it, so the loop leaves it; a value of one line is
        // copied here alone.
        out.append(text, from, std::string::npos);
    }

    // Writes one top-level member with its trailing comma. The value passes through the library,
    // which quotes and escapes it, but the key is copied as it is, so it must need no escaping.
    template <class Value>
    static void scalar(std::string& out, std::string_view key, const Value& value) {
        out += "  \"";
        out += key;
        out += "\": ";
        out += Json(value).dump();
        out += ",\n";
    }

    // Writes one top-level list, calling `element` once for each position in order and dropping
    // each tree once its text is added. An empty list becomes [] on the key's line, as the library
    // lays it out; otherwise the last element closes the bracket, since only the loop knows which
    // one is last.
    template <class Element>
    void elements(std::string& out, std::string_view key, size_t count, Element element) {
        out += "  \"";
        out += key;
        out += count == 0 ? "\": []" : "\": [\n";
        for (size_t i = 0; i < count; ++i) {
            out += "    ";
            appendIndented(out, element(i), "    ");
            out += i + 1 < count ? ",\n" : "\n  ]";
            // The check stands between elements, so a piece can exceed kPiece by nearly a whole
            // element. What is handed over here cannot be taken back if a later element throws.
            if (out.size() >= kPiece) {
                sink_.write(out);
                out.clear();
            }
        }
        out += ",\n";
    }

  private:
    // Builds a list inside a single element, such as a path's segments. Unlike elements(), it
    // holds the whole list in memory.
    template <class Element>
    static Json list(size_t count, Element element) {
        Json json = Json::array();
        for (size_t i = 0; i < count; ++i) json.push_back(element(i));
        return json;
    }

    static const char* colorModelName(ColorModel model) {
        switch (model) {
            case ColorModel::gray:
                return "gray";
            case ColorModel::cmyk:
                return "cmyk";
            // Leaves the switch for the return below, which also serves a value outside the
            // enumerators.
            case ColorModel::rgb:
                break;
        }
        return "rgb";
    }

    Json gradient(size_t id, const Gradient& g) const {
        Json json = Json::object();
        json["id"] = id;
        json["name"] = g.name;
        json["type"] = g.type == GradientType::radial ? "radial" : "linear";
        json["stops"] = list(g.stops.size(), [&](size_t i) {
            const GradientStop& stop = g.stops[i];
            Json s = Json::object();
            s["rampPoint"] = realToJson(stop.rampPoint);
            s["midPoint"] = realToJson(stop.midPoint);
            s["color"] = color(stop.color);
            // Opacity is left out only when it is exactly 1, so a missing key means a fully opaque
            // stop; 0.999 is still written.
            if (stop.opacity != 1) s["opacity"] = realToJson(stop.opacity);
            return s;
        });
        return json;
    }

    // Writes "kind" first and then the components that kind has. The alternatives are told apart
    // at compile time, and the last branch takes whatever the named ones leave, so a new color
    // type needs its own branch before it.
    Json color(const Color& value) const {
        Json json = Json::object();
        std::visit(
            [&](const auto& c) {
                using C = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<C, NoColor>) {
                    json["kind"] = "none";
                } else if constexpr (std::is_same_v<C, GrayColor>) {
                    json["kind"] = "gray";
                    json["gray"] = realToJson(c.gray);
                } else if constexpr (std::is_same_v<C, CmykColor>) {
                    json["kind"] = "cmyk";
                    json["cyan"] = realToJson(c.cyan);
                    json["magenta"] = realToJson(c.magenta);
                    json["yellow"] = realToJson(c.yellow);
                    json["black"] = realToJson(c.black);
                } else if constexpr (std::is_same_v<C, RgbColor>) {
                    json["kind"] = "rgb";
                    json["red"] = realToJson(c.red);
                    json["green"] = realToJson(c.green);
                    json["blue"] = realToJson(c.blue);
                } else if constexpr (std::is_same_v<C, CustomColor>) {
                    json["kind"] = "custom";
                    json["name"] = c.name;
                    json["tint"] = realToJson(c.tint);
                } else {
                    json["kind"] = "gradient";
                    // The file holds the gradient's position, not its handle. A handle outside the
                    // gradient list throws here and ends the whole write.
                    json["gradient"] = idOf(gradientIds_, c.gradient.value, "a gradient");
                    json["origin"] = point(c.origin);
                    json["angle"] = realToJson(c.angle);
                    json["length"] = realToJson(c.length);
                    json["matrix"] =
                        list(c.matrix.size(), [&](size_t i) { return realToJson(c.matrix[i]); });
                    json["hiliteAngle"] = realToJson(c.hiliteAngle);
                    json["hiliteLength"] = realToJson(c.hiliteLength);
                }
            },
            value);
        return json;
    }

    // The color and width are written even when "on" is false, so a fill or stroke that is
    // switched off keeps its settings.
    Json paintStyle(const PaintStyle& style) const {
        Json fill = Json::object();
        fill["on"] = style.fill.on;
        fill["color"] = color(style.fill.color);
        Json stroke = Json::object();
        stroke["on"] = style.stroke.on;
        stroke["color"] = color(style.stroke.color);
        stroke["width"] = realToJson(style.stroke.width);
        Json json = Json::object();
        json["fill"] = std::move(fill);
        json["stroke"] = std::move(stroke);
        return json;
    }

    Json artStyle(size_t id, const ArtStyle& style) const {
        Json json = Json::object();
        json["id"] = id;
        // A style without a name gets null, which keeps it apart from one whose name is empty
        // text.
        json["name"] = style.name ? Json(*style.name) : Json(nullptr);
        json["fields"] = list(style.fields.size(), [&](size_t i) {
            const PaintField& field = style.fields[i];
            Json f = Json::object();
            f["type"] = field.type == PaintFieldType::stroke ? "stroke" : "fill";
            f["color"] = color(field.color);
            Json placement = Json::object();
            placement["originX"] = realToJson(field.placement.originX);
            placement["originY"] = realToJson(field.placement.originY);
            placement["length"] = realToJson(field.placement.length);
            f["placement"] = std::move(placement);
            // The object is written even when neither value is set, as {}, so each field has a
            // "blend" key and a missing member inside it means that value was not given.
            Json blend = Json::object();
            if (field.blend.mode) blend["Mode"] = *field.blend.mode;
            if (field.blend.opacity) blend["Opacity"] = realToJson(*field.blend.opacity);
            f["blend"] = std::move(blend);
            return f;
        });
        return json;
    }

    // Art in a symbol has no id: nothing can refer to it.
    Json path(std::optional<size_t> id, const Path& p) const {
        Json json = Json::object();
        if (id) json["id"] = *id;
        json["type"] = "path";
        json["closed"] = p.closed;
        json["segments"] = list(p.segments.size(), [&](size_t i) {
            const Segment& s = p.segments[i];
            Json segment = Json::object();
            segment["p"] = point(s.p);
            segment["in"] = point(s.in);
            segment["out"] = point(s.out);
            return segment;
        });
        json["selected"] = p.selected;
        // Written only when set, so that ordinary art has just the keys every path has.
        if (p.locked) json["locked"] = true;
        if (p.hidden) json["hidden"] = true;
        json["style"] = paintStyle(p.style);
        // A null handle is a valid state, a path with no art style, so it is tested before the
        // lookup; idOf would throw for it like for any handle not in the map.
        json["artStyle"] = p.artStyle.isNull()
                               ? Json(nullptr)
                               : Json(idOf(artStyleIds_, p.artStyle.value, "an art style"));
        json["opacity"] = realToJson(p.opacity);
        json["blendMode"] = numberOf(p.blendMode);
        return json;
    }

    // Turns a handle into its id in the file. `what` is used only in the failure message.
    static int64_t idOf(const std::unordered_map<uint32_t, int64_t>& ids, uint32_t handle,
                        const char* what) {
        const auto found = ids.find(handle);
        if (found == ids.end()) throw DanglingReference{what};
        return found->second;
    }

    // The size in bytes, 65536, at which elements() hands the text on; it is a threshold, not an
    // upper limit.
    static constexpr size_t kPiece = 64 * 1024;

    const Document& doc_;
    ByteSink& sink_;
    std::string piece_;  // the text not yet handed to the sink
    // Keyed by handle value, holding the position counted from 1. Filled in the constructor and
    // only read afterwards.
    std::unordered_map<uint32_t, int64_t> gradientIds_;
    std::unordered_map<uint32_t, int64_t> artStyleIds_;
};

}  // namespace

// Returns nothing on success. References that lead nowhere and library errors become a FileError,
// while other exceptions pass through to the caller. On an error the sink may already have
// received the first pieces, so its content must then be discarded.
std::optional<FileError> writeDocumentJson(const Document& document, ByteSink& sink) {
    try {
        DocumentWriter(document, sink).write();
        return std::nullopt;
    } catch (const DanglingReference& dangling) {
        return FileError{std::string("the document refers to ") + dangling.what +
                         " that it does not hold"};
    } catch (const Json::exception& e) {
        // The document checks names for UTF-8; this is the last line of defence.
        return FileError{std::string("cannot be written as JSON: ") + e.what()};
    }
}

// Collects the pieces in a string. On failure the partial text is dropped and only the error is
// returned.
Result<std::string, FileError> formatDocument(const Document& document) {
    std::string text;
    StringSink sink(text);
    if (auto error = writeDocumentJson(document, sink)) return *std::move(error);
    return text;
}

}  // namespace nql::io
