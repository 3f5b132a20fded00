/*
 * Prints what a library's resources hold: string lists, version block and dialogs, in that order.
 * A loaded plug-in and a library that is only read share printLibraryResources, which also adds
 * the library's path to resource errors. For a library of another platform, the property list is
 * found and parsed here straight from the file's resources, as there is no plug-in record to ask.
 * Output goes to the stream as it is made, so an error in a later part leaves the earlier parts
 * printed.
 */
#include "app/library_info.h"

#include <filesystem>

#include "host/runtime/library_code.h"
#include "host/runtime/resources/dialog_template.h"
#include "host/runtime/resources/pipl.h"
#include "host/runtime/resources/version_info.h"

namespace nql::app {

namespace {

constexpr uint16_t kStringLists[] = {16000, 16050};
constexpr uint16_t kVersionResourceId = 1;
constexpr uint16_t kPiplResourceId = 16000;

void printStringList(const res::ResourceFile& resources, uint16_t listId, std::ostream& out) {
    out << "string list " << listId << ":\n";
    // The sum is computed in 32 bits, so it can pass 0xFFFF and end the loop instead of wrapping
    // to 0: for list 16000 the last index is 49535. Normally the first missing string ends the
    // list.
    for (uint32_t index = 0; listId + index <= 0xFFFF; ++index) {
        const auto text = resources.string(static_cast<uint16_t>(listId + index));
        if (!text) break;
        out << "  " << index << "  " << *text << "\n";
    }
}

std::string versionText(const uint16_t (&parts)[4]) {
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

void printVersion(const res::ResourceFile& resources, std::ostream& out) {
    const res::Resource* block = resources.find(res::kTypeVersion, kVersionResourceId);
    // A library without a version block is a normal case and gets a line of its own.
    if (block == nullptr) {
        out << "version: none\n";
        return;
    }
    const res::VersionInfo version = res::parseVersionInfo(block->data);
    out << "version: file " << versionText(version.fileVersion) << ", product "
        << versionText(version.productVersion) << "\n";
    for (const auto& [key, value] : version.strings) out << "  " << key << ": " << value << "\n";
}

void printDialogs(const res::ResourceFile& resources, std::ostream& out) {
    out << "dialogs:\n";
    for (const res::Resource& resource : resources.all()) {
        const auto* type = std::get_if<uint16_t>(&resource.type);
        const auto* id = std::get_if<uint16_t>(&resource.name);
        // Types and names can be numbers or texts. Only dialogs with a numeric id are listed;
        // get_if gives null for the other form, which must be tested before the pointer is read.
        if (type == nullptr || *type != res::kTypeDialog || id == nullptr) continue;
        const res::DialogTemplate dialog = res::parseDialogTemplate(resource.data);
        out << "  " << *id << "  \"" << dialog.title << "\"  " << dialog.width << " x "
            << dialog.height << ", " << dialog.controls.size() << " items\n";
    }
}

}  // namespace

void printLibraryResources(const res::ResourceFile& resources, const std::string& libraryPath,
                           std::ostream& out) {
    try {
        for (uint16_t list : kStringLists) printStringList(resources, list, out);
        printVersion(resources, out);
        printDialogs(resources, out);
    } catch (const res::ResourceError& error) {
        // The readers of one resource know its bytes, not the library they came from.
        const std::string what = error.what();
        // A message that already begins with the path is passed on unchanged, so the path does not
        // appear twice.
        if (what.starts_with(libraryPath + ": ")) throw;
        throw res::ResourceError(libraryPath + ": " + what);
    }
}

bool isOtherPlatformsLibrary(const std::string& path) {
    std::error_code error;
    // The file test comes first, so a folder or a missing path gives false without the library
    // check being run.
    return std::filesystem::is_regular_file(path, error) &&
           host::LibraryCode::isOtherPlatformsLibrary(path);
}

// Works from the file's resources alone, so no session is needed and no filters can be listed.
int runInfoOfOtherPlatformsLibrary(const std::string& path, std::ostream& out) {
    const res::ResourceFile resources = res::readLibraryResources(path);
    // The property list is looked up by the text type "PiPL", unlike the version block, which has
    // a type constant.
    const res::Resource* piplResource =
        resources.find(res::ResourceKey(std::string("PiPL")), kPiplResourceId);
    out << std::filesystem::path(path).filename().string() << "  (" << path << ")\n";
    if (piplResource == nullptr) {
        out << "property list 16000: none\n";
    } else {
        const res::Pipl pipl = res::parsePipl(piplResource->data);
        out << "property list 16000: kind " << res::fourCharText(pipl.kind)
            << ", interface version " << pipl.interfaceVersion << ", entry " << pipl.entryName
            << "\n";
    }
    out << "filter: not registered (a library of another platform: read, not loaded)\n";
    printLibraryResources(resources, path, out);
    return 0;
}

}  // namespace nql::app
