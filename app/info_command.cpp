// nql info: what a plug-in carries (property list, string lists, version block, dialogs) and
// what it registered.
#include <filesystem>

#include "app/commands.h"
#include "app/library_info.h"

namespace nql::app {

// Needs a plug-in that is already loaded in the session, since the filter lines come from what it
// registered there. The header lines have the same layout as those of
// runInfoOfOtherPlatformsLibrary; change both together.
int runInfo(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out) {
    const res::ResourceFile& resources = plugin.library->resources();
    const res::Pipl& pipl = plugin.library->pipl();
    out << std::filesystem::path(plugin.path).filename().string() << "  (" << plugin.path << ")\n";
    out << "property list 16000: kind " << res::fourCharText(pipl.kind) << ", interface version "
        << pipl.interfaceVersion << ", entry " << pipl.entryName << "\n";
    // One line for each filter of this plug-in; a plug-in without filters prints none.
    for (const host::FilterRecord* filter : session.filtersOf(plugin.ref)) {
        out << "filter: " << filter->name << ", category \"" << filter->category << "\", title \""
            << filter->title << "\", menu update";
        for (int32_t value : filter->menuUpdate) out << " " << value;
        out << "\n";
    }
    printLibraryResources(resources, plugin.path, out);
    return 0;
}

}  // namespace nql::app
