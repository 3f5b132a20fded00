/*
 * Moves documents between files, bytes and the command line, choosing the format by lower-cased
 * extension. Reading ends in a document or a UsageError. For writing, checkOutputs is meant to run
 * first: it refuses bad names and picture options while nothing has been made yet. writeDocument
 * then gathers the content of all files, hands them over in one replaceFiles call and serves
 * standard output last. One parser, pictureFrameOf, reads the picture options for the check, the
 * HTML page and the drawn pictures, so they agree on what is valid.
 */
#include "app/document_files.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/plugin_lookup.h"
#include "app/standard_output.h"
#include "host/io/css_export.h"
#include "host/io/document_file.h"
#include "host/io/gpl_palette.h"
#include "host/io/gradient_export.h"
#include "host/io/html_export.h"
#include "host/io/replace_file.h"
#include "host/io/svg_export.h"
#ifdef NQL_HAS_RENDERING
#include <unistd.h>

#include "host/render/cairo_renderer.h"
#endif
#ifdef NQL_HAS_SVG_IMPORT
#include "host/io/svg_import/svg_import.h"
#endif

namespace nql::app {

namespace {

// The extension with its dot, in lower case, so "A.SVG" gives ".svg". A name such as ".json" alone
// has no extension by the rules of std::filesystem and gives "". The cast to unsigned char is
// needed because tolower is undefined for negative char values.
std::string extensionOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

std::filesystem::path samePlaceKey(const std::string& path) {
    // The folder's real path and the name: a file that does not exist yet has no real path of
    // its own, but its folder has.
    std::error_code error;
    // Made absolute and freed of "." and ".." first, so that parent_path and filename below work
    // on a full path even for a bare "a.json".
    const std::filesystem::path absolute =
        std::filesystem::absolute(path, error).lexically_normal();
    std::filesystem::path place = std::filesystem::weakly_canonical(absolute, error);
    if (error || !std::filesystem::exists(place, error)) {
        std::filesystem::path folder =
            std::filesystem::weakly_canonical(absolute.parent_path(), error);
        // When the folder cannot be resolved either, the plain absolute path is the key: spellings
        // with "./" still match, links no longer do.
        if (error) folder = absolute.parent_path();
        place = folder / absolute.filename();
    }
    return place;
}

// Trims blanks and tabs at both ends and keeps those inside. For "  ab " the first kept character
// is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are taken. Order and duplicates stay as
// given.
std::vector<std::string> selectedIds(const std::vector<std::string>& given) {
    std::vector<std::string> ids;
    for (const std::string& id : given) {
        const auto first = id.find_first_not_of(" \t");
        if (first == std::string::npos) throw UsageError("--select: an empty id in the list");
        ids.push_back(id.substr(first, id.find_last_not_of(" \t") - first + 1));
    }
    if (ids.empty()) throw UsageError("--select: name at least one id");
    return ids;
}

std::string inputKinds() {
#ifdef NQL_HAS_SVG_IMPORT
    return ".json, .svg";
#else
    return ".json; this build reads no SVG";
#endif
}

void warnAboutInput(std::vector<std::string>* kept, const std::string& file,
                    const std::string& text) {
    if (kept != nullptr) {
        kept->push_back(file + ": " + text);
    } else {
        std::cerr << "nql: warning: " << file << ": " << text << "\n";
    }
}

// The extension alone decides the reader; the content is not sniffed. In a build without SVG
// import the first branch is gone, and an .svg file ends in the error for unreadable types.
doc::Document readDocument(const std::string& path, const ReadOptions& options,
                           std::vector<std::string>* warnings) {
    const std::string extension = extensionOf(path);
#ifdef NQL_HAS_SVG_IMPORT
    if (extension == ".svg") {
        auto read = io::readSvgDocument(path, {options.selectIds});
        if (!read) throw UsageError(read.error().message);
        for (const std::string& warning : read->warnings) warnAboutInput(warnings, path, warning);
        return std::move(read.value().document);
    }
#endif
    if (extension != ".json") {
        throw UsageError(path + ": cannot read documents of type '" + extension + "' (nql reads " +
                         inputKinds() + ")");
    }
    // Tests whether a list was given at all, so even an empty one is refused for JSON.
    if (options.selectIds) {
        throw UsageError(path +
                         ": --select names elements of an SVG file; a JSON document keeps "
                         "its own selection");
    }
    auto read = io::readDocumentFile(path);
    if (!read) throw UsageError(read.error().message);
    return std::move(read).value();
}

// Here `kind` is a bare lower-case word without a dot, compared exactly. There is no path, so the
// parsers get a made-up name to use in its place.
doc::Document parseDocumentBytes(const std::string& bytes, const std::string& kind) {
#ifdef NQL_HAS_SVG_IMPORT
    if (kind == "svg") {
        auto read = io::parseSvgDocument(bytes, "the SVG file");
        if (!read) throw UsageError(read.error().message);
        return std::move(read.value().document);
    }
#endif
    if (kind != "json") throw UsageError("cannot read documents of kind '" + kind + "'");
    auto read = io::parseDocument(bytes, "the document");
    if (!read) throw UsageError(read.error().message);
    return std::move(read).value();
}

namespace {

// The one list behind both the help text and the check of outputs. Keep it in step with fileBytes:
// an extension added here without a branch there would be accepted and then written as JSON, which
// is what fileBytes falls back to.
std::vector<std::string> writableExtensions() {
#ifdef NQL_HAS_RENDERING
    return {".json", ".svg", ".png", ".pdf", ".ggr", ".gpl", ".css", ".html"};
#else
    return {".json", ".svg", ".ggr", ".gpl", ".css", ".html"};
#endif
}

// The size, margin and background of the pictures (PNG, PDF and the HTML page).
io::HtmlOptions pictureFrameOf(const PictureOptions& picture) {
    io::HtmlOptions options;
    options.margin = picture.margin;
    if (!picture.size.empty()) {
        const auto cross = picture.size.find('x');
        // An empty side means "not given": "800x" sets the width to 800 and leaves the height
        // unset, "x600" the reverse. Text after the digits is refused, so "800x600x" fails on its
        // second side, "600x".
        auto side = [&](const std::string& text) -> std::optional<int> {
            if (text.empty()) return std::nullopt;
            int value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value <= 0 ||
                value > 20000) {
                throw UsageError("--size " + picture.size +
                                 ": expected WxH, Wx or xH, each side 1..20000");
            }
            return value;
        };
        // Both cases must be caught before the split: without an 'x' there is no position to cut
        // at, and "x" alone would pass as two sides not given.
        if (cross == std::string::npos || picture.size == "x") {
            throw UsageError("--size " + picture.size +
                             ": expected WxH, Wx or xH, each side 1..20000");
        }
        options.width = side(picture.size.substr(0, cross));
        options.height = side(picture.size.substr(cross + 1));
    }
    // Stretching needs both sides; with one or none there is no full frame to fill.
    if (picture.stretch && !(options.width && options.height)) {
        throw UsageError("--stretch fills a picture size: give --size WxH");
    }
    if (!picture.background.empty()) {
        const std::string& text = picture.background;
        unsigned r = 0, g = 0, b = 0, a = 255;
        char extra = 0;
        // The length and the trailing %c together rule out extra characters: a count of exactly 3
        // means three pairs were read and nothing followed. The alpha keeps its 255 in this form.
        const bool hex6 =
            text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &extra) == 3;
        const bool hex8 = text.size() == 9 &&
                          std::sscanf(text.c_str(), "#%2x%2x%2x%2x%c", &r, &g, &b, &a, &extra) == 4;
        // Returns with the background unset, the same result as an empty option. Size and margin
        // are already filled in by now.
        if (text == "none") {
            return options;
        } else if (text == "white") {
            r = g = b = 255;
        } else if (text == "black") {
            r = g = b = 0;
        } else if (!hex6 && !hex8) {
            throw UsageError("--background " + text +
                             ": expected #rrggbb, #rrggbbaa, white, black or none");
        }
        // Bytes become shares of 1: "#ff8000" gives 1, 128 / 255 = 0.502, 0 and alpha 1.
        options.background = paint::Rgba{r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    return options;
}

}  // namespace

#ifdef NQL_HAS_RENDERING
// Size, margin and background come from the shared parser, which also throws for bad ones. Stretch
// is copied from the picture options themselves, as the parser only checks it against the size.
render::RenderOptions renderOptionsOf(const PictureOptions& picture) {
    const io::HtmlOptions frame = pictureFrameOf(picture);
    render::RenderOptions options;
    options.width = frame.width;
    options.height = frame.height;
    options.background = frame.background;
    options.margin = frame.margin;
    options.stretch = picture.stretch;
    return options;
}
#endif

std::string outputKinds() {
    std::string kinds;
    for (const std::string& extension : writableExtensions())
        kinds += (kinds.empty() ? "" : ", ") + extension;
#ifndef NQL_HAS_RENDERING
    kinds += " (this build draws no PNG or PDF)";
#endif
    return kinds +
           ", or - for JSON on standard output. .ggr is the current fill's gradient, .gpl a "
           "palette of the swatches and stop colours, .css the gradients and art styles, .html a "
           "page that draws the picture with that CSS";
}

// Other files of the run enter `seen` first, so when an output clashes with one of them, the
// output is the one named in the error. The picture options are parsed at the end just for the
// errors they raise; the result is dropped.
void checkOutputs(const std::vector<std::string>& paths, const PictureOptions& picture,
                  const std::vector<std::string>& alsoWritten) {
    const auto writable = writableExtensions();
    std::vector<std::filesystem::path> seen;
    // A folder in an output's place would fail only when the files take their places, after
    // the others had taken theirs.
    auto refuseFolder = [](const std::string& path) {
        std::error_code ignored;
        // With an error code given, a path that does not exist yet counts as no folder instead of
        // throwing.
        if (std::filesystem::is_directory(path, ignored)) {
            throw UsageError(path + ": is a folder, not a file to write");
        }
    };
    for (const std::string& path : alsoWritten) {
        refuseFolder(path);
        const std::filesystem::path place = samePlaceKey(path);
        if (std::find(seen.begin(), seen.end(), place) != seen.end()) {
            throw UsageError(path + ": named twice as an output");
        }
        seen.push_back(place);
    }
    // "-" is no path and is skipped in the loop below, so its duplicates have to be counted apart.
    if (std::count(paths.begin(), paths.end(), "-") > 1) {
        throw UsageError("-: standard output named twice as an output");
    }
    for (const std::string& path : paths) {
        if (path == "-") continue;
        refuseFolder(path);
        // Two outputs in one file would each replace the other; that is a slip, not a wish.
        const std::filesystem::path place = samePlaceKey(path);
        // Compares places and not texts, so "a.json" and "./a.json" are found to be one file.
        if (std::find(seen.begin(), seen.end(), place) != seen.end()) {
            throw UsageError(path + ": named twice as an output");
        }
        seen.push_back(place);
        const std::string extension = extensionOf(path);
        if (extension.empty()) {
            throw UsageError(path + ": no extension to tell what to write (nql writes " +
                             outputKinds() + ")");
        }
        if (std::find(writable.begin(), writable.end(), extension) == writable.end()) {
            throw UsageError(path + ": cannot write documents of type '" + extension +
                             "' (nql writes " + outputKinds() + ")");
        }
    }
    (void)pictureFrameOf(picture);
}

namespace {

#ifdef NQL_HAS_RENDERING
// Progress of a picture that takes long, on standard error when it is a terminal: nothing for
// the first seconds, then the share of paths drawn, at most once a second.
class PictureProgress {
  public:
    explicit PictureProgress(std::string file)
        : file_(std::move(file)), terminal_(isatty(fileno(stderr)) != 0) {}

    void show(size_t drawn, size_t total) {
        if (!terminal_) return;
        const auto now = std::chrono::steady_clock::now();
        // Both waits must be over: 3 seconds since this object was made and 1 since the last line
        // shown. The early return also leaves `shown_` alone, so skipped calls do not push the
        // next line back.
        if (now - start_ < std::chrono::seconds(3) || now - shown_ < std::chrono::seconds(1))
            return;
        shown_ = now;
        // The carriage return makes each line overwrite the one before. A total of 0 shows 100%
        // rather than dividing by zero; 50 of 200 paths show 25%.
        std::fprintf(stderr, "\rnql: drawing %s: %zu%% of %zu paths", file_.c_str(),
                     total ? drawn * 100 / total : 100, total);
        std::fflush(stderr);
        printed_ = true;
    }
    void finish() {
        // Ends the line only if one was begun. The 20 blanks cover what is left of the longer
        // progress text.
        if (printed_) std::fprintf(stderr, "\rnql: drawing %s: done%20s\n", file_.c_str(), "");
    }

  private:
    std::string file_;
    bool terminal_;
    bool printed_ = false;
    // The clock starts when the object is made, so make it right before the drawing.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown_{};
};
#endif

// What a file of the path's extension holds for the document.
std::string fileBytes(const doc::Document& document, const std::string& path,
                      const PictureOptions& picture) {
    // Each branch returns, and whatever matches none of them is written as JSON at the end.
    // Refusing unknown extensions is the work of checkOutputs.
    const std::string extension = extensionOf(path);
    if (extension == ".svg") return io::formatSvg(document, {.margin = picture.margin});
    if (extension == ".ggr") {
        const doc::Gradient* gradient = io::gradientToExport(document);
        if (gradient == nullptr) throw UsageError(path + ": the document has no gradient to write");
        return io::formatGgr(io::ggrGradientOf(*gradient));
    }
    if (extension == ".gpl") {
        // The formatter gets the file's name without folder and extension: "warm" for
        // "out/warm.gpl".
        return io::formatGpl(document, std::filesystem::path(path).stem().string());
    }
    if (extension == ".css") return io::formatCss(document);
    if (extension == ".html") return io::formatHtml(document, pictureFrameOf(picture));
#ifdef NQL_HAS_RENDERING
    if (extension == ".png" || extension == ".pdf") {
        const auto format = extension == ".png" ? render::Format::png : render::Format::pdf;
        render::RenderOptions options = renderOptionsOf(picture);
        PictureProgress progress(path);
        // The callback holds `progress` by reference, so that object has to live until
        // drawDocument returns.
        options.progress = [&](size_t drawn, size_t total) { progress.show(drawn, total); };
        auto bytes = render::drawDocument(document, format, options);
        // Comes before the error check so that a failure message starts on a line of its own.
        progress.finish();
        if (!bytes) throw UsageError(path + ": " + bytes.error().what);
        return std::move(*bytes);
    }
#endif
    auto text = io::formatDocument(document);
    if (!text) throw UsageError(path + ": " + text.error().message);
    return std::move(*text);
}

}  // namespace

// The extension must bring its dot, as it is appended to a made-up name from which fileBytes reads
// it again. That name also shows up in error messages and gives a palette the stem "document".
std::string documentBytes(const doc::Document& document, const std::string& extension,
                          const PictureOptions& picture) {
    return fileBytes(document, "document" + extension, picture);
}

namespace {

// The document's JSON, written into the file as it is made: a document of many paths is never
// held twice, once as its text. `name` is only used in messages.
io::ContentWriter jsonWriter(const doc::Document& document, std::string name) {
    // The document is captured by reference and must outlive the writer; the name is moved in and
    // owned by it. A failed write leaves the writer as a UsageError, passing through whoever
    // called it.
    return [&document, name = std::move(name)](io::ByteSink& sink) {
        if (auto error = io::writeDocumentJson(document, sink))
            throw UsageError(name + ": " + error->message);
    };
}

}  // namespace

// Files of other kinds than JSON are made in full inside the loop, so a picture that cannot be
// drawn throws before replaceFiles is reached. JSON files enter the list as writers and produce
// their text only when called.
void writeDocument(const doc::Document& document, const std::vector<std::string>& paths,
                   const PictureOptions& picture, std::vector<io::FileText> alongside) {
    std::vector<io::FileText> files = std::move(alongside);
    for (const std::string& path : paths) {
        if (path == "-") continue;
        if (extensionOf(path) == ".json") {
            files.emplace_back(path, jsonWriter(document, path));
        } else {
            files.emplace_back(path, fileBytes(document, path, picture));
        }
    }
    if (auto error = io::replaceFiles(files)) throw UsageError(*error);
    // Standard output comes after the files because what has been printed cannot be taken back if
    // a file fails.
    if (std::find(paths.begin(), paths.end(), "-") == paths.end()) return;
    writeStandardOutput(jsonWriter(document, "standard output"));
}

}  // namespace nql::app
