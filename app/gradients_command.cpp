// nql gradients: every gradient of a document as a GIMP gradient file of its own.
#include <filesystem>
#include <iostream>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "host/io/file_names.h"
#include "host/io/gradient_export.h"
#include "host/io/replace_file.h"

namespace nql::app {

// Reads and names everything before touching the disk: a document without gradients throws before
// the folder is made.
int runGradients(const std::string& input, const std::string& folder, const ReadOptions& read) {
    const doc::Document document = readDocument(input, read);
    const auto gradients = io::gradientsOf(document);
    if (gradients.empty()) throw UsageError(input + ": the document has no gradient");

    std::vector<std::string> names;
    for (const doc::Gradient* gradient : gradients) {
        names.push_back(io::safeFileName(gradient->name, "Gradient"));
    }
    // The loop below pairs names[i] with gradients[i], so the names must keep their order and
    // number. Without this step, two gradients of one name would aim at the same file.
    names = io::uniqueNames(names);

    std::error_code error;
    // A folder that already exists is no error, and missing parents are made too.
    std::filesystem::create_directories(folder, error);
    if (error) throw UsageError(folder + ": cannot make the folder: " + error.message());
    std::vector<io::FileText> files;
    for (size_t i = 0; i < gradients.size(); ++i) {
        files.push_back({std::filesystem::path(folder) / (names[i] + ".ggr"),
                         io::formatGgr(io::ggrGradientOf(*gradients[i]))});
    }
    if (auto failure = io::replaceFiles(files)) throw UsageError(*failure);
    // Printed after the replacement succeeded, so the listed paths are files that were written.
    for (const io::FileText& file : files) std::cout << file.file.string() << "\n";
    return 0;
}

}  // namespace nql::app
