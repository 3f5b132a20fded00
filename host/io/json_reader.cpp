// Reading the JSON document file: every value is checked against the format before it reaches
// the document, so a refusal can say where the file is wrong. The text is read in one pass: each
// element of the top-level lists is read into the document as soon as it is complete and the
// lists it can refer to are read (always so in the order nql writes them), then let go.
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/io/document_file.h"
#include "host/io/json_node.h"
#include "host/io/json_object_stream.h"

namespace nql::io {
namespace {

using namespace nql::doc;

// Quotes inside the text are not escaped: the result is meant for messages, not for JSON.
std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Ids within one list must differ; each list has its own ids.
class IdTable {
  public:
    // Only the pointer is kept, so the text must outlive the table; the tables below pass string
    // literals.
    explicit IdTable(const char* what) : what_(what) {}

    // Reads the id and records it in one step, so an id must be claimed exactly once per element.
    // With ids 3, 5, 3 the third call fails at its own node.
    int64_t claim(const JsonNode& node) {
        const int64_t id = node.integer();
        if (!ids_.insert(id).second)
            node.fail("the " + std::string(what_) + " id " + std::to_string(id) + " is used twice");
        return id;
    }

  private:
    const char* what_;
    std::unordered_set<int64_t> ids_;
};

// Bridges the document's own checks to the file's: what the document refuses is reported at the
// node that supplied the value. fail() does not return, so the value is taken only from a result
// that has one.
template <class T>
T valueOrFail(Result<T> result, const JsonNode& node) {
    if (!result) node.fail(std::string(describe(result.error())));
    return std::move(result).value();
}

void succeedOrFail(Status status, const JsonNode& node) {
    if (!status) node.fail(std::string(describe(status.error())));
}

// The top-level lists in the order they are read; each may refer only to the lists before it.
constexpr std::array<std::string_view, 6> kLists{"gradients", "swatches", "artStyles",
                                                 "symbols",   "art",      "views"};
// Positions in kLists. They must change together with the order there, and so must the case
// numbers in readElement.
constexpr size_t kArtList = 4;
constexpr size_t kViewList = 5;

// Builds the document from one element at a time. Ids in the file are turned into the document's
// handles through the maps below, so a reference resolves only if its target was read earlier; the
// caller has to keep to the order of kLists.
class DocumentReader {
  public:
    // The document is made with its color model, so no element can be read before the file's color
    // model is known.
    explicit DocumentReader(ColorModel model) : doc_(model) {}

    // The element of the list numbered as in kLists.
    void readElement(size_t list, size_t index, const JsonNode& node) {
        // The cases are positions in kLists; views, the last list, take the default branch.
        switch (list) {
            case 0:
                return readGradient(node);
            case 1:
                return readSwatch(node);
            case 2:
                return readArtStyle(node);
            case 3:
                return readSymbol(node);
            case kArtList:
                // The id is only checked for being unique. It is not stored in the path, and
                // nothing read here refers to art by id.
                artIds_.claim(node.member("id"));
                valueOrFail(doc_.addPath(readPath(node, true)), node);
                return;
            default:
                return readView(index, node);
        }
    }

    // The style may be painted by a gradient, so the gradients must have been read before this is
    // called.
    void readCurrentStyle(const JsonNode& node) {
        succeedOrFail(doc_.setCurrentStyle(readPaintStyle(node)), node);
    }

    // After the views' list with `count` elements.
    static void checkViewCount(size_t count, const std::string& path) {
        if (count == 0) throw ReadFailure{path, "a document needs at least 1 view"};
    }

    // Moves the document out, so the reader must not be used afterwards.
    Document take() { return std::move(doc_); }

  private:
    // The elements of an array, each read onto the end of `into`, whose room is made once: a
    // list grown by doubling would hold up to twice what it needs for as long as the document.
    template <class T, class ReadOne>
    static void readList(const JsonNode& node, std::vector<T>& into, ReadOne readOne) {
        into.reserve(into.size() + node.arraySize());
        node.forEachElement([&](const JsonNode& element) { into.push_back(readOne(element)); });
    }

    // Claims the id first, so that a repeated one is refused before it could replace the earlier
    // gradient's handle in the map.
    void readGradient(const JsonNode& node) {
        node.expectObject({"id", "name", "type", "stops"});
        const int64_t id = gradientIds_.claim(node.member("id"));
        Gradient gradient;
        gradient.name = node.member("name").string();
        const JsonNode type = node.member("type");
        const std::string typeName = type.string();
        if (typeName == "linear") {
            gradient.type = GradientType::linear;
        } else if (typeName == "radial") {
            gradient.type = GradientType::radial;
        } else {
            type.fail("expected \"linear\" or \"radial\"");
        }
        const JsonNode stops = node.member("stops");
        // Both limits are checked before any stop is read: 1 stop is refused, 2 are enough, and an
        // overlong list costs no reading of its stops.
        if (stops.arraySize() < 2) stops.fail("a gradient needs at least 2 stops");
        if (stops.arraySize() > doc::maxGradientStops) {
            stops.fail(std::to_string(stops.arraySize()) + " stops, more than the " +
                       std::to_string(doc::maxGradientStops) + " a gradient can have");
        }
        readList(stops, gradient.stops, [&](const JsonNode& stop) { return readStop(stop); });
        // The handle is recorded only once the document has accepted the gradient;
        // readGradientFill looks it up by the file's id.
        gradients_[id] = valueOrFail(doc_.addGradient(std::move(gradient)), node);
    }

    GradientStop readStop(const JsonNode& node) {
        node.expectObject({"rampPoint", "midPoint", "color", "opacity"});
        GradientStop stop;
        stop.rampPoint = node.member("rampPoint").realIn(minRampPoint, maxRampPoint);
        stop.midPoint = node.member("midPoint").realIn(minMidPoint, maxMidPoint);
        // Passing false keeps gradients out of stops, so a gradient can never refer to itself or
        // to another one.
        stop.color = readColor(node.member("color"), false);
        // Written only when below 1, so files from before it read as opaque.
        if (const auto opacity = node.optionalMember("opacity"))
            stop.opacity = opacity->realIn(0, 1);
        return stop;
    }

    // The kind is read before the keys are checked, because it decides which keys are allowed:
    // {"kind": "gray", "gray": 0.5} passes the key check for gray and becomes GrayColor{0.5},
    // while a "tint" beside it belongs to another kind.
    Color readColor(const JsonNode& node, bool gradientAllowed) {
        const JsonNode kindNode = node.member("kind");
        const std::string kind = kindNode.string();
        if (kind == "none") {
            node.expectObject({"kind"});
            return NoColor{};
        }
        if (kind == "gray") {
            node.expectObject({"kind", "gray"});
            return GrayColor{node.member("gray").real()};
        }
        if (kind == "cmyk") {
            node.expectObject({"kind", "cyan", "magenta", "yellow", "black"});
            // Values in braces are evaluated from left to right, so with several bad components
            // the first one listed here is the one reported.
            return CmykColor{node.member("cyan").real(), node.member("magenta").real(),
                             node.member("yellow").real(), node.member("black").real()};
        }
        if (kind == "rgb") {
            node.expectObject({"kind", "red", "green", "blue"});
            return RgbColor{node.member("red").real(), node.member("green").real(),
                            node.member("blue").real()};
        }
        if (kind == "custom") {
            node.expectObject({"kind", "name", "tint"});
            return CustomColor{node.member("name").string(), node.member("tint").real()};
        }
        if (kind == "gradient") {
            // The refusal points at the kind and comes before the fill is read, so an unknown
            // gradient id inside it is not what gets reported.
            if (!gradientAllowed) kindNode.fail("a gradient stop cannot be painted by a gradient");
            return readGradientFill(node);
        }
        // fail() does not return, which is why the function can end without a value.
        kindNode.fail(
            "expected one of \"none\", \"gray\", \"cmyk\", \"rgb\", \"custom\", "
            "\"gradient\"");
    }

    GradientFill readGradientFill(const JsonNode& node) {
        node.expectObject({"kind", "gradient", "origin", "angle", "length", "matrix", "hiliteAngle",
                           "hiliteLength"});
        GradientFill fill;
        const JsonNode id = node.member("gradient");
        // Translates the file's id into the document's handle. The map holds just the gradients
        // read so far, which is why anything that carries a color waits until the gradients' list
        // is done.
        const auto found = gradients_.find(id.integer());
        if (found == gradients_.end())
            id.fail("no gradient has the id " + std::to_string(id.integer()));
        fill.gradient = found->second;
        fill.origin = node.member("origin").point();
        fill.angle = node.member("angle").real();
        fill.length = node.member("length").real();
        const JsonNode matrix = node.member("matrix");
        // The kind is tested first, so the size is asked only of an array. The size test also
        // bounds the index below: each element has a place in the matrix, and none is left unset.
        if (matrix.kind() != JsonKind::array || matrix.arraySize() != fill.matrix.size())
            matrix.fail("expected an array of 6 numbers");
        size_t i = 0;
        matrix.forEachElement([&](const JsonNode& element) { fill.matrix[i++] = element.real(); });
        fill.hiliteAngle = node.member("hiliteAngle").real();
        fill.hiliteLength = node.member("hiliteLength").real();
        return fill;
    }

    // The color is read and checked even where "on" is false, so a fill or stroke that is switched
    // off keeps its color, and a bad one is still refused.
    PaintStyle readPaintStyle(const JsonNode& node) {
        node.expectObject({"fill", "stroke"});
        PaintStyle style;
        const JsonNode fill = node.member("fill");
        fill.expectObject({"on", "color"});
        style.fill.on = fill.member("on").boolean();
        style.fill.color = readColor(fill.member("color"), true);
        const JsonNode stroke = node.member("stroke");
        stroke.expectObject({"on", "color", "width"});
        style.stroke.on = stroke.member("on").boolean();
        style.stroke.color = readColor(stroke.member("color"), true);
        style.stroke.width = stroke.member("width").real();
        return style;
    }

    // Swatches have no id, and their names are not compared here, so two may share a name as far
    // as the reader is concerned.
    void readSwatch(const JsonNode& node) {
        node.expectObject({"name", "color"});
        Swatch swatch{node.member("name").string(), readColor(node.member("color"), true)};
        valueOrFail(doc_.insertSwatch(std::move(swatch)), node);
    }

    void readArtStyle(const JsonNode& node) {
        node.expectObject({"id", "name", "fields"});
        const int64_t id = artStyleIds_.claim(node.member("id"));
        ArtStyle style;
        const JsonNode name = node.member("name");
        // Null means a style without a name, and any number of styles may have none. An empty name
        // is refused, so the two cannot be confused.
        if (!name.isNull()) {
            style.name = name.string();
            if (style.name->empty()) name.fail("expected a name that is not empty, or null");
            // Names are compared exactly, so "Red" and "red" count as different.
            if (!styleNames_.insert(*style.name).second)
                name.fail("the style name " + inQuotes(*style.name) + " is used twice");
        }
        readList(node.member("fields"), style.fields,
                 [&](const JsonNode& field) { return readField(field); });
        // Recorded after the document has accepted the style; readPath resolves "artStyle" through
        // this map.
        artStyles_[id] = valueOrFail(doc_.addArtStyle(std::move(style)), node);
    }

    // Reads one stroke or fill of an art style. The fields are kept in the order of the file.
    PaintField readField(const JsonNode& node) {
        node.expectObject({"type", "color", "placement", "blend"});
        PaintField field;
        const JsonNode type = node.member("type");
        const std::string typeName = type.string();
        if (typeName == "stroke") {
            field.type = PaintFieldType::stroke;
        } else if (typeName == "fill") {
            field.type = PaintFieldType::fill;
        } else {
            type.fail("expected \"stroke\" or \"fill\"");
        }
        field.color = readColor(node.member("color"), true);
        const JsonNode placement = node.member("placement");
        placement.expectObject({"originX", "originY", "length"});
        field.placement = {placement.member("originX").real(), placement.member("originY").real(),
                           placement.member("length").real()};
        const JsonNode blend = node.member("blend");
        blend.expectObject({"Mode", "Opacity"});
        // Both blend members may be absent, and the field then keeps the value it was constructed
        // with. Their keys begin with a capital letter, unlike the others in the file.
        if (auto mode = blend.optionalMember("Mode"))
            field.blend.mode = mode->integerIn(0, blendModeCount - 1);
        if (auto opacity = blend.optionalMember("Opacity"))
            field.blend.opacity = opacity->realIn(0, 1);
        return field;
    }

    void readSymbol(const JsonNode& node) {
        node.expectObject({"id", "name", "art"});
        // As with art, the id is checked for being unique and then dropped.
        symbolIds_.claim(node.member("id"));
        Symbol symbol{node.member("name").string(), readPath(node.member("art"), false)};
        valueOrFail(doc_.addSymbol(std::move(symbol)), node);
    }

    // Shared by the art list and by symbols. The id is not read here: readElement has already
    // claimed it, and hasId only says whether the key may be present. A symbol's art has none of
    // its own, so an "id" there is an unknown key.
    Path readPath(const JsonNode& node, bool hasId) {
        if (hasId) {
            node.expectObject({"id", "type", "closed", "segments", "selected", "locked", "hidden",
                               "style", "artStyle", "opacity", "blendMode"});
        } else {
            node.expectObject({"type", "closed", "segments", "selected", "locked", "hidden",
                               "style", "artStyle", "opacity", "blendMode"});
        }
        const JsonNode type = node.member("type");
        if (type.string() != "path") type.fail("expected \"path\"");
        Path path;
        path.closed = node.member("closed").boolean();
        readList(node.member("segments"), path.segments, [&](const JsonNode& segment) {
            segment.expectObject({"p", "in", "out"});
            return Segment{segment.member("p").point(), segment.member("in").point(),
                           segment.member("out").point()};
        });
        path.selected = node.member("selected").boolean();
        // These two may be missing, which leaves the path's defaults, whereas "selected" has to be
        // there.
        if (auto locked = node.optionalMember("locked")) path.locked = locked->boolean();
        if (auto hidden = node.optionalMember("hidden")) path.hidden = hidden->boolean();
        path.style = readPaintStyle(node.member("style"));
        const JsonNode style = node.member("artStyle");
        // Null means that no art style is applied. Otherwise the id must belong to a style already
        // read, so the style list has to be finished before art and symbols.
        if (!style.isNull()) {
            const auto found = artStyles_.find(style.integer());
            if (found == artStyles_.end())
                style.fail("no art style has the id " + std::to_string(style.integer()));
            path.artStyle = found->second;
        }
        path.opacity = node.member("opacity").realIn(0, 1);
        // The range check comes first because the result of blendModeNumbered is dereferenced
        // without a test: only numbers from 0 to blendModeCount - 1 reach it.
        path.blendMode =
            *blendModeNumbered(node.member("blendMode").integerIn(0, blendModeCount - 1));
        return path;
    }

    void readView(size_t index, const JsonNode& element) {
        element.expectObject({"center", "zoom", "size"});
        View view;
        view.center = element.member("center").point();
        const JsonNode zoom = element.member("zoom");
        view.zoom = zoom.real();
        // Written as a negated comparison so that a NaN would be refused along with 0 and negative
        // numbers.
        if (!(view.zoom > 0)) zoom.fail("expected a number above 0");
        const JsonNode size = element.member("size");
        const Point extent = size.point();
        if (extent.x < 0 || extent.y < 0) size.fail("expected 2 numbers of at least 0");
        view.width = extent.x;
        view.height = extent.y;
        // The document already has a view at position 0, so the first element overwrites that one
        // and the later ones are added. Adding the first as well would leave one view more than
        // the file lists.
        if (index == 0) {
            succeedOrFail(doc_.setView(doc_.viewAt(0).value(), view), element);
        } else {
            valueOrFail(doc_.addView(view), element);
        }
    }

    Document doc_;
    // From the ids in the file to the handles the document gave out.
    std::unordered_map<int64_t, GradientHandle> gradients_;
    std::unordered_map<int64_t, ArtStyleHandle> artStyles_;
    // Names of the named art styles read so far, kept only to find repeats.
    std::unordered_set<std::string> styleNames_;
    IdTable gradientIds_{"gradient"};
    IdTable artStyleIds_{"art style"};
    IdTable artIds_{"art"};
    IdTable symbolIds_{"symbol"};
};

ColorModel readColorModel(const JsonNode& node) {
    const std::string name = node.string();
    if (name == "gray") return ColorModel::gray;
    if (name == "rgb") return ColorModel::rgb;
    if (name == "cmyk") return ColorModel::cmyk;
    node.fail("expected \"gray\", \"rgb\" or \"cmyk\"");
}

// The format and version are checked first, so that another kind of file is named as such
// rather than refused for its first unknown key.
void checkFormat(const JsonNode& root) {
    if (root.kind() != JsonKind::object) root.fail("expected a JSON object at the top level");
    const JsonNode format = root.member("format");
    // The kind is tested before the text is taken, so a format that is a number, say, gets this
    // message too.
    if (format.kind() != JsonKind::string || format.string() != documentFormat)
        format.fail("expected " + inQuotes(documentFormat) + ": this is not an NQL document");
    const JsonNode version = root.member("version");
    if (!version.isInteger() || version.integer() != documentVersion) {
        version.fail("version " + version.dump() + " is not supported (this program " +
                     "reads version " + std::to_string(documentVersion) + ")");
    }
    // Refuses unknown keys. Keys that are allowed but absent are left to the code that reads them.
    root.expectObject({"format", "version", "colorModel", "gradients", "swatches", "artStyles",
                       "symbols", "currentStyle", "art", "views"});
}

std::string withoutLibraryPrefix(std::string message) {
    if (message.starts_with("[json.exception.")) message.erase(0, message.find(']') + 2);
    return message;
}

// The events of the one pass, turned into reading: the top-level members other than the lists
// are kept (they are few and small) and the format is checked once its keys are there; each
// list's elements are read as they come, or kept until the lists before it are read.
class DocumentStream final : public JsonObjectHandler {
  public:
    // Any member may be the last thing something was waiting for. The reader has to be started
    // first, since the current style and the kept lists can only be read once it exists.
    void member(const std::string& key, JsonTree::Index) override {
        if (!reader_ && has("format") && has("version") && has("colorModel")) start();
        if (key == "currentStyle") readCurrentStyleWhenReady();
        readHeldLists();
    }

    void element(const std::string& key, size_t index, const JsonTree& value) override {
        const size_t list = listNumber(key);
        // An element is read at once only if none of its list is being kept, so the elements of a
        // list reach the reader in file order.
        if (readable(list) && held_[list].empty()) {
            reader_->readElement(list, index, JsonNode(value, JsonTree::root, path(list, index)));
        } else {
            // The tree is copied, because the caller clears its own for the next element.
            held_[list].emplace_back(index, value);
        }
    }

    void arrayEnd(const std::string& key, size_t count) override {
        const size_t list = listNumber(key);
        // Must be set before readHeldLists, which stops at the first list that has not ended.
        ended_[list] = true;
        counts_[list] = count;
        readHeldLists();
    }

    // What is left once the text is read: the format if it was not checked yet, the lists that
    // were kept or are missing, the current style.
    Document finish() {
        const JsonNode root(top, JsonTree::root, "");
        // member() starts the reader as soon as the format, version and color model are all there,
        // so without a reader at least one of them never came, and start() refuses the file.
        if (!reader_) start();
        // The check in start() saw only the members read up to then; this one also covers unknown
        // keys that came later.
        checkFormat(root);
        for (size_t list = 0; list < kLists.size(); ++list) {
            if (list == kArtList) readCurrentStyleWhenReady();
            // If the list was read during the pass nothing is held any more, so no element is read
            // twice.
            if (ended_[list]) {
                readHeld(list);
                continue;
            }
            // Not a list, or not there: the reader of a whole node says which.
            if (list == kViewList && !root.optionalMember(kLists[list])) continue;
            const JsonNode node = root.member(kLists[list]);
            // Serves as the index of each element while reading and as the list's length
            // afterwards.
            size_t count = 0;
            node.forEachElement(
                [&](const JsonNode& element) { reader_->readElement(list, count++, element); });
            counts_[list] = count;
            ended_[list] = done_[list] = true;
        }
        // An empty list of views ended with a count of 0 and is refused here. A file with no
        // "views" key is accepted: its list never ended, and the document keeps the view it
        // started with.
        if (ended_[kViewList]) DocumentReader::checkViewCount(counts_[kViewList], "views");
        readCurrentStyleWhenReady();
        return reader_->take();
    }

  private:
    // The key must be one of kLists, since any other would give 6, past the end of the arrays
    // below. This holds because kLists is also what parseDocument names as streamed.
    static size_t listNumber(const std::string& key) {
        return static_cast<size_t>(std::find(kLists.begin(), kLists.end(), key) - kLists.begin());
    }
    // Where an element stands in the file, for messages: "art[3]" is the fourth piece of art.
    static std::string path(size_t list, size_t index) {
        return std::string(kLists[list]) + "[" + std::to_string(index) + "]";
    }

    bool has(std::string_view key) const { return top.find(JsonTree::root, key) != JsonTree::none; }

    // The format is checked before the color model is read, so a file of another kind is refused
    // for its format. Once the reader exists the first list becomes readable.
    void start() {
        const JsonNode root(top, JsonTree::root, "");
        checkFormat(root);
        reader_.emplace(readColorModel(root.member("colorModel")));
    }

    // A list can be read once every list before it has been.
    bool readable(size_t list) const {
        // Looks at the flags before `list` only. For list 0 that range is empty, so a reader is
        // enough; list 3 needs lists 0, 1 and 2 done.
        return reader_ &&
               std::all_of(done_.begin(), done_.begin() + list, [](bool d) { return d; });
    }

    // Each kept element goes in with its index in the file, so messages name the right place. A
    // list whose elements were all read as they came holds nothing, and the call merely marks it
    // done.
    void readHeld(size_t list) {
        for (auto& [index, value] : held_[list]) {
            reader_->readElement(list, index, JsonNode(value, JsonTree::root, path(list, index)));
        }
        held_[list].clear();
        // clear() alone would keep the vector's room until the stream is gone.
        held_[list].shrink_to_fit();
        done_[list] = true;
    }

    // Goes upwards because finishing one list can make the next readable. If the gradients come
    // last in the file, their end lets all the lists kept so far be read in this one loop.
    void readHeldLists() {
        for (size_t list = 0; list < kLists.size() && readable(list) && ended_[list]; ++list) {
            if (!done_[list]) readHeld(list);
        }
    }

    // The current style may name gradients, so it waits for the lists art may refer to.
    void readCurrentStyleWhenReady() {
        // Called from several places, so the flag makes sure the style is read once. A file
        // without a current style is not refused here.
        if (currentStyleRead_ || !readable(kArtList) || !has("currentStyle")) return;
        const JsonNode root(top, JsonTree::root, "");
        reader_->readCurrentStyle(root.member("currentStyle"));
        currentStyleRead_ = true;
    }

    // Empty until start() has checked the format and knows the color model.
    std::optional<DocumentReader> reader_;
    // For each list, the elements that came too early, with their index in the file and a copy of
    // their tree.
    std::array<std::vector<std::pair<size_t, JsonTree>>, kLists.size()> held_;
    // ended_ means that the array's end was seen, done_ that its elements are in the document. A
    // list that has ended may still wait for the ones before it.
    std::array<bool, kLists.size()> ended_{}, done_{};
    std::array<size_t, kLists.size()> counts_{};
    bool currentStyleRead_ = false;
};

}  // namespace

// Refusals come back as a FileError that begins with the file's name. Only ReadFailure is turned
// into one; other exceptions pass on to the caller.
Result<Document, FileError> parseDocument(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    try {
        DocumentStream stream;
        // Elements are checked during the pass, so a bad value early in the text is reported even
        // if the JSON is broken further on.
        const JsonStreamResult read = streamJsonObject(text, kLists, stream);
        switch (read.outcome) {
            case JsonStreamResult::Outcome::notJson:
                return FileError{file + ": not valid JSON: " + withoutLibraryPrefix(read.detail)};
            case JsonStreamResult::Outcome::duplicateKey:
                return FileError{file + ": not valid JSON: the key " + inQuotes(read.detail) +
                                 " appears twice in one object"};
            case JsonStreamResult::Outcome::notAnObject:
                return FileError{file + ": expected a JSON object at the top level"};
            case JsonStreamResult::Outcome::read:
                break;
        }
        return stream.finish();
    } catch (const ReadFailure& failure) {
        // A failure at the root has an empty path, and that part is left out. Otherwise the
        // message reads like "file: views: a document needs at least 1 view".
        return FileError{file + ": " + (failure.path.empty() ? "" : failure.path + ": ") +
                         failure.what};
    }
}

}  // namespace nql::io
