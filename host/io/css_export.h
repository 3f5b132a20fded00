// Gradients and art styles as CSS: each gradient a custom property on :root,
// `--nql-NAME: linear-gradient(...)` with its stops and its midpoints as colour hints; each art
// style a class whose stacked background images and background-blend-mode draw what the
// pictures draw, for the size of the first path it paints (its width and height are part of
// the class, as a paint field's gradient lies relative to the path's box).
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"
#include "host/io/css_layers.h"

namespace nql::io {

struct CssStyleClass {
    const doc::ArtStyle* style = nullptr;
    std::string name;                 // without the dot: "nql-weftblend-style"
    const doc::Path* path = nullptr;  // the path it was made for; null when none uses the style
    CssBox box;
    std::string declarations;  // width, height and the background, one per line
};

// "nql-" and the name in lowercase, what CSS names cannot hold as "-": "nql-weftblend-style".
std::string cssName(std::string_view name, std::string_view fallback);

// A class for every art style of the document, in its order, named uniquely.
std::vector<CssStyleClass> cssStyleClasses(const doc::Document& document);

std::string formatCss(const doc::Document& document);

}  // namespace nql::io
