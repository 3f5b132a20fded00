// Reading and writing documents by their file extension, for the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/document/document.h"
#include "host/io/replace_file.h"
#ifdef NQL_HAS_RENDERING
#include "host/render/cairo_renderer.h"
#endif

namespace nql::app {

struct ReadOptions {
    // For an SVG file: the ids of the elements whose shapes are selected; none selects all.
    std::optional<std::vector<std::string>> selectIds;
};

// The ids given to --select, blanks around them not counting; refuses an empty one or none.
std::vector<std::string> selectedIds(const std::vector<std::string>& given);

// A warning about what an input file holds: kept in `kept` as "FILE: text" when there is one
// (a summary then carries it), else printed on the error stream as "nql: warning: FILE: text".
void warnAboutInput(std::vector<std::string>* kept, const std::string& file,
                    const std::string& text);

// The document in a file (.json, or .svg where the build reads SVG); throws UsageError naming
// the file and what is wrong. What an SVG file holds that the document cannot is a warning
// (warnAboutInput), one per kind.
doc::Document readDocument(const std::string& path, const ReadOptions& options = {},
                           std::vector<std::string>* warnings = nullptr);

// The same from a file's bytes, as an upload brings them: `kind` "json" or "svg".
doc::Document parseDocumentBytes(const std::string& bytes, const std::string& kind);

// What the inputs can be, for --help.
std::string inputKinds();

// How pictures (SVG, PNG, PDF) are drawn.
struct PictureOptions {
    std::string size;        // PNG and PDF: "WxH", "Wx" or "xH"; empty for the artwork's own size
    bool stretch = false;    // a WxH size is filled rather than fitted in proportion
    std::string background;  // "#rrggbb", "#rrggbbaa" or a colour name; empty for none
    float margin = 0;        // around the artwork, in artwork units
};

#ifdef NQL_HAS_RENDERING
// How PNG and PDF outputs are drawn; throws UsageError for options nql cannot read.
render::RenderOptions renderOptionsOf(const PictureOptions& picture);
#endif

// Refuses, before any work is done, an output whose extension nql cannot write, a file named
// twice and picture options nql cannot read.
// `alsoWritten` are other files the same run writes (a recipe): they count for "named twice".
void checkOutputs(const std::vector<std::string>& paths, const PictureOptions& picture = {},
                  const std::vector<std::string>& alsoWritten = {});
// Writes the document to every path by its extension (.json, .svg, .png, .pdf), all of them or,
// when one cannot be drawn or written, none; "-" writes JSON to standard output once the files
// are written.
// `alongside` are files of the same run (a recipe, the parameter file), written all or none
// with the outputs.
void writeDocument(const doc::Document& document, const std::vector<std::string>& paths,
                   const PictureOptions& picture = {}, std::vector<io::FileText> alongside = {});

// The same for every spelling of one file ("a.json", "./a.json", a link to it), whether or not
// it exists yet.
std::filesystem::path samePlaceKey(const std::string& path);

// What a file of the extension (".json", ".svg", ".png", ".pdf") holds for the document;
// throws UsageError when it cannot be made.
std::string documentBytes(const doc::Document& document, const std::string& extension,
                          const PictureOptions& picture = {});

// What the outputs can be, for --help.
std::string outputKinds();

}  // namespace nql::app
