// nql: the host's command line.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "host/runtime/resources/resource_file.h"

using namespace nql;

int main(int argc, char** argv) {
    CLI::App cli{"nql runs the NQL filter plug-ins on documents."};
    cli.require_subcommand(1);
    std::string pluginFolder = app::defaultPluginFolder();
    cli.add_option("--plugins", pluginFolder, "Folder of plug-in libraries (.aip)")
        ->default_str(pluginFolder);

    std::string pluginName;
    std::string caller, selector;
    auto* info = cli.add_subcommand(
        "info", "Show a plug-in's property list, string lists, version block, dialogs and filter");
    info->add_option("PLUGIN", pluginName, "Filter title without dots, internal name or library path")
        ->required();
    auto* about = cli.add_subcommand("about", "Show a plug-in's About box: its title and lines");
    about->add_option("PLUGIN", pluginName, "Filter title without dots, internal name or library path")
        ->required();
    auto* send = cli.add_subcommand(
        "send", "Send one raw message after start-up; print the result code and every dialog or "
                "alert shown (exit status 0 when the message was delivered)");
    send->add_option("PLUGIN", pluginName, "Filter title without dots, internal name or library path")
        ->required();
    send->add_option("CALLER", caller, "e.g. \"AI Menu\", \"AI Filter\", \"SP Interface\"")->required();
    send->add_option("SELECTOR", selector, "e.g. \"AI Go\", \"About\"")->required();

    // Name an unknown verb plainly rather than as a missing subcommand.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--plugins") {
            ++i;
            continue;
        }
        if (word.starts_with("-")) continue;
        std::string verbs;
        bool known = false;
        for (const CLI::App* verb : cli.get_subcommands([](CLI::App*) { return true; })) {
            known = known || verb->get_name() == word;
            verbs += (verbs.empty() ? "" : ", ") + verb->get_name();
        }
        if (!known) {
            std::cerr << "nql: unknown verb '" << word << "' (verbs: " << verbs << ")\n";
            return 1;
        }
        break;
    }

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << "nql: " << error.what() << " (see nql --help)\n";
        return 1;
    }

    try {
        host::HostSession session;
        app::startPlugins(session, pluginFolder, pluginName);
        host::PluginRecord& plugin = app::findPlugin(session, pluginName);
        if (*info) return app::runInfo(session, plugin, std::cout);
        if (*about) return app::runAbout(session, plugin, std::cout);
        return app::runSend(session, plugin, caller, selector, std::cout);
    } catch (const app::UsageError& error) {
        std::cerr << "nql: " << error.what() << "\n";
        return 1;
    } catch (const res::ResourceError& error) {
        std::cerr << "nql: damaged plug-in resources: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "nql: " << error.what() << "\n";
        return 1;
    }
}
