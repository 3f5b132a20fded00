/*
 * Loads plug-in libraries into a host session, starts them and resolves the name a user typed to
 * one of them. startPlugins has to run first: it loads one library if the name is a file, else a
 * whole folder, then starts what was loaded and prints warnings. findPlugin then searches that
 * session and relies on the start-up answer kept in the plug-in's record. Both match through
 * isNamed, which compares files for a path and lowercased names otherwise. Refusals are thrown as
 * UsageError or PluginFailure.
 */
#include "app/plugin_lookup.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "app/executable_path.h"
#include "app/shown_report.h"

namespace nql::app {

namespace {

std::string lowered(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A name with a folder part (in the platform's own separators) or the library extension.
bool namesAFile(const std::string& name) {
    return std::filesystem::path(name).has_parent_path() || lowered(name).ends_with(".aip");
}

// The menu title without its dots, as a user names it: "weftblend".
std::string titleName(std::string title) {
    std::erase(title, '.');
    return lowered(title);
}

// Where a plug-in keeps its filter's title: entry 2 of string list 16000.
constexpr uint16_t kFilterTitleString = 16002;

// Gathers the lowercased names that a word may match. A plug-in that registered no filter, as
// after a failed start-up, gets its title from its resources, so it can still be found by title.
// The file stem is always added, so the list is never empty and findPlugin may take its front.
std::vector<std::string> namesOf(host::HostSession& session, const host::PluginRecord& plugin) {
    std::vector<std::string> names;
    for (const host::FilterRecord* filter : session.filtersOf(plugin.ref)) {
        names.push_back(titleName(filter->title));
        names.push_back(lowered(filter->name));
    }
    if (names.empty() && plugin.library) {
        if (auto title = plugin.library->resources().string(kFilterTitleString))
            names.push_back(titleName(*title));
    }
    names.push_back(lowered(std::filesystem::path(plugin.path).stem().string()));
    return names;
}

// Two libraries that register one filter are copies of one plug-in; a name finds the first.
void warnAboutCopies(host::HostSession& session) {
    std::map<std::string, std::string> firstFileOf;
    for (const auto& filter : session.filters()) {
        const host::PluginRecord* plugin = session.plugin(filter->plugin);
        if (plugin == nullptr) continue;
        const std::string file = std::filesystem::path(plugin->path).filename().string();
        // emplace keeps the first file seen for a filter name. One file that registers a name
        // twice is not a copy, hence the comparison of file names.
        const auto [first, isNew] = firstFileOf.emplace(filter->name, file);
        if (!isNew && first->second != file) {
            std::cerr << "nql: warning: " << first->second << " and " << file
                      << " both register the filter " << filter->name << "; names find "
                      << first->second << "\n";
        }
    }
}

std::string fileNameOf(const host::PluginRecord& plugin) {
    return std::filesystem::path(plugin.path).filename().string();
}

std::string startupFailure(const host::PluginRecord& plugin) {
    return fileNameOf(plugin) +
           " failed its start-up: " + failureText(plugin, plugin.startupAnswer);
}

bool isNamed(host::HostSession& session, const host::PluginRecord& plugin,
             const std::string& name) {
    if (namesAFile(name)) {
        std::error_code unknown;  // a path that is not there names nothing
        // Compares the files themselves, so a relative and an absolute path to one library match.
        return std::filesystem::equivalent(plugin.path, name, unknown);
    }
    const auto names = namesOf(session, plugin);
    return std::find(names.begin(), names.end(), lowered(name)) != names.end();
}

}  // namespace

std::string defaultPluginFolder() {
    const auto executable = executablePath();
    // Without the executable's path, the folder is taken relative to the working directory.
    if (!executable) return "plugins";
    return (executable->parent_path() / "plugins").string();
}

void startPlugins(host::HostSession& session, const std::string& folder, const std::string& name) {
    if (namesAFile(name)) {
        // A library asked for by path must load, so its refusal ends the command; one refused in a
        // folder is only skipped with a warning.
        try {
            session.loadPlugin(name);
        } catch (const host::PluginLoadError& refusal) {
            throw UsageError(refusal.what());
        }
    } else {
        if (!std::filesystem::is_directory(folder)) {
            throw UsageError(folder + ": no such plug-in folder");
        }
        for (const std::string& refusal : session.loadPluginFolder(folder)) {
            std::cerr << "nql: warning: skipped " << refusal << "\n";
        }
    }
    for (host::PluginRecord* plugin : session.plugins()) {
        const NqlResult result = session.startup(*plugin);
        // A failed start-up of the plug-in asked for is no warning: findPlugin refuses it.
        if (result != kNoError && !isNamed(session, *plugin, name)) {
            std::cerr << "nql: warning: " << startupFailure(*plugin) << "\n";
        } else if (!session.shown().empty()) {
            std::cerr << "nql: warning: " << fileNameOf(*plugin) << " showed at start-up:\n";
        }
        printShown(std::cerr, session.shown());
        // Cleared after each plug-in, or its messages would be printed again under the next one's
        // name.
        session.shown().clear();
    }
    // Filters exist only after start-up, so copies cannot be detected sooner.
    warnAboutCopies(session);
}

host::PluginRecord& findPlugin(host::HostSession& session, const std::string& name) {
    for (host::PluginRecord* plugin : session.plugins()) {
        if (!isNamed(session, *plugin, name)) continue;
        // The first match decides: if it failed to start, the search stops here and does not go on
        // to a later copy.
        if (plugin->startupAnswer != kNoError) throw PluginFailure(startupFailure(*plugin));
        return *plugin;
    }
    std::string known;
    for (host::PluginRecord* plugin : session.plugins()) {
        known += (known.empty() ? "" : ", ") + namesOf(session, *plugin).front();
    }
    throw UsageError("no plug-in named '" + name + "'" +
                     (known.empty() ? std::string(" (the plug-in folder holds none)")
                                    : " (known: " + known + ")"));
}

}  // namespace nql::app
