#include "app/document_files.h"

#include <filesystem>
#include <iostream>

#include "app/plugin_lookup.h"
#include "host/io/document_file.h"

namespace nql::app {

namespace {

std::string extensionOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

doc::Document readDocument(const std::string& path) {
    const std::string extension = extensionOf(path);
    if (extension != ".json") {
        throw UsageError(path + ": cannot read documents of type '" + extension +
                         "' (nql reads .json)");
    }
    auto read = io::readDocumentFile(path);
    if (!read) throw UsageError(read.error().message);
    return std::move(read).value();
}

void checkOutputs(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (path == "-") continue;
        const std::string extension = extensionOf(path);
        if (extension != ".json") {
            throw UsageError(path + ": cannot write documents of type '" + extension +
                             "' (nql writes .json, or '-' for JSON on standard output)");
        }
    }
}

void writeDocument(const doc::Document& document, const std::string& path) {
    if (path == "-") {
        auto text = io::formatDocument(document);
        if (!text) throw UsageError("standard output: " + text.error().message);
        std::cout << *text;
        std::cout.flush();
        return;
    }
    if (auto error = io::writeDocumentFile(document, path)) throw UsageError(error->message);
}

}  // namespace nql::app
