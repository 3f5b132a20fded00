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
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A name with a folder part (in the platform's own separators) or the library extension.
bool namesAFile(const std::string& name) {
    return std::filesystem::path(name).has_parent_path() || lowered(name).ends_with(".aip");
}

std::vector<std::string> namesOf(host::HostSession& session, const host::PluginRecord& plugin) {
    std::vector<std::string> names;
    for (const host::FilterRecord* filter : session.filtersOf(plugin.ref)) {
        std::string title = filter->title;
        std::erase(title, '.');
        names.push_back(lowered(title));
        names.push_back(lowered(filter->name));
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
        const auto [first, isNew] = firstFileOf.emplace(filter->name, file);
        if (!isNew && first->second != file) {
            std::cerr << "nql: warning: " << first->second << " and " << file
                      << " both register the filter " << filter->name << "; names find "
                      << first->second << "\n";
        }
    }
}

}  // namespace

std::string defaultPluginFolder() {
    const auto executable = executablePath();
    if (!executable) return "plugins";
    return (executable->parent_path() / "plugins").string();
}

void startPlugins(host::HostSession& session, const std::string& folder, const std::string& name) {
    if (namesAFile(name)) {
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
        if (result != kNoError || !session.shown().empty()) {
            std::cerr << "nql: warning: " << std::filesystem::path(plugin->path).filename().string()
                      << " answered start-up with " << resultText(result) << "\n";
            printShown(std::cerr, session.shown());
        }
        session.shown().clear();
    }
    warnAboutCopies(session);
}

host::PluginRecord& findPlugin(host::HostSession& session, const std::string& name) {
    if (namesAFile(name)) {
        for (host::PluginRecord* plugin : session.plugins()) {
            if (std::filesystem::equivalent(plugin->path, name)) return *plugin;
        }
    }
    const std::string wanted = lowered(name);
    for (host::PluginRecord* plugin : session.plugins()) {
        const auto names = namesOf(session, *plugin);
        if (std::find(names.begin(), names.end(), wanted) != names.end()) return *plugin;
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
