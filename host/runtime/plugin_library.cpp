/*
 * Turns a path into a loaded plug-in through a fixed series of checks: the file, its resources,
 * the property list, the platform, and last the code and its entry point. Loading a library can
 * run its initialisers, so LibraryCode::load waits until the property list is accepted. A failed
 * check throws PluginLoadError, and the half-built object releases what it already holds.
 */
#include "host/runtime/plugin_library.h"

#include <filesystem>

namespace nql::host {

namespace {
constexpr uint32_t kPluginKind = static_cast<uint32_t>(fourCharCode("SPEA"));
}

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path) {
    auto fail = [&](const std::string& why) { return PluginLoadError(path + ": " + why); };
    std::error_code error;
    // The error_code overload does not throw; a status that cannot be determined falls through to
    // the "not a regular file" refusal.
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) throw fail("no such plug-in file");
    if (status.type() == std::filesystem::file_type::directory) {
        throw fail("a folder, not a plug-in library");
    }
    if (status.type() != std::filesystem::file_type::regular) throw fail("not a regular file");

    std::unique_ptr<PluginLibrary> library(new PluginLibrary());
    library->path_ = path;
    try {
        library->resources_ = res::readLibraryResources(path);
        const res::Resource* pipl = library->resources_.find(res::ResourceKey(std::string("PiPL")),
                                                             uint16_t(kPiplResourceId));
        if (pipl == nullptr) throw fail("not a plug-in: it has no property list (PiPL 16000)");
        library->pipl_ = res::parsePipl(pipl->data);
    } catch (const res::ResourceError& error) {
        std::string why = error.what();
        // The reader's text may already start with the path, which fail() adds again; cutting it,
        // with the two characters of ": ", keeps it from appearing twice.
        if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
        throw fail("damaged plug-in resources: " + why);
    }

    const res::Pipl& pipl = library->pipl_;
    if (pipl.kind != kPluginKind) {
        throw fail("its property list names the kind '" + res::fourCharText(pipl.kind) +
                   "', not a plug-in of this host ('SPEA')");
    }
    if (pipl.interfaceVersion != kSupportedInterfaceVersion) {
        throw fail("its property list asks for interface version " +
                   std::to_string(pipl.interfaceVersion) + "; this host speaks version 2");
    }

    // Asked before the loader is, so that the user gets this reason and not the loader's own
    // message.
    if (LibraryCode::isOtherPlatformsLibrary(path)) {
        throw fail(
            "a library of another platform: nql info lists its resources, but this host "
            "cannot run its code");
    }
    std::string refusal;
    library->code_ = LibraryCode::load(path, refusal);
    if (library->code_ == nullptr) throw fail("cannot load the library: " + refusal);
    // procedure() returns a generic function pointer, which must be cast to the real signature
    // before a call.
    library->entry_ = reinterpret_cast<PluginMainProc>(library->code_->procedure(pipl.entryName));
    if (library->entry_ == nullptr) {
        throw fail("the entry '" + pipl.entryName +
                   "' that its property list names is not exported");
    }
    return library;
}

// Destroying code_ releases the library, so a pointer taken from entry() must not be called after
// this.
PluginLibrary::~PluginLibrary() = default;

}  // namespace nql::host
