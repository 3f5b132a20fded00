// Reading the SVG fixtures of these tests, and looking at what they became.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/io/svg_import/svg_import.h"
#include "host/paint/paint_layers.h"

namespace nql::io::testing {

inline std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}

// The import of a fixture that must be readable.
inline SvgImport importFixture(const std::string& name, const SvgImportOptions& options = {}) {
    auto read = readSvgDocument(fixturePath(name), options);
    if (!read) {
        ADD_FAILURE() << read.error().message;
        return {doc::Document(), {}};
    }
    return std::move(read).value();
}

inline std::vector<const doc::Path*> pathsOf(const doc::Document& document) {
    std::vector<const doc::Path*> paths;
    for (size_t i = 0; i < document.artCount(); ++i)
        paths.push_back(document.path(*document.artAt(i)));
    return paths;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace nql::io::testing
