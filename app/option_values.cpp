#include "app/option_values.h"

#include <cctype>
#include <map>

namespace nql::app {

namespace {

// Every spelling of every option that takes a value, in the command and its verbs, with the
// separator of its list ('\0' for none).
void collectValueOptions(const CLI::App& app, std::map<std::string, char>& options) {
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_items_expected_max() <= 0 || option->get_positional()) continue;
        for (const std::string& name : option->get_lnames())
            options["--" + name] = option->get_delimiter();
        for (const std::string& name : option->get_snames())
            options["-" + name] = option->get_delimiter();
    }
    for (const CLI::App* verb : app.get_subcommands([](const CLI::App*) { return true; })) {
        collectValueOptions(*verb, options);
    }
}

bool holdsOnlySeparators(const std::string& value, char separator) {
    return separator != '\0' &&
           value.find_first_not_of(std::string(1, separator) + " \t") == std::string::npos;
}

}  // namespace

std::optional<std::string> misreadOptionValue(const CLI::App& cli, int argc, char** argv) {
    std::map<std::string, char> options;
    collectValueOptions(cli, options);
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const size_t equals = word.find('=');
        const bool joined = word.starts_with("--") && equals != std::string::npos;
        const auto found = options.find(joined ? word.substr(0, equals) : word);
        if (found == options.end()) continue;
        const auto& [name, separator] = *found;
        if (!joined && i + 1 >= argc) return std::nullopt;  // the library names a missing value
        const std::string value = joined ? word.substr(equals + 1) : argv[++i];
        if (holdsOnlySeparators(value, separator)) {
            return name + " '" + value + "': the list names nothing";
        }
        // "-" is standard output and "-5x10" a (negative) number, which its option judges.
        const bool number = value.size() > 1 &&
                            (std::isdigit(static_cast<unsigned char>(value[1])) || value[1] == '.');
        if (!joined && value.starts_with("-") && value != "-" && !number) {
            return name + ": '" + value +
                   "' is an option, not its value (a value that begins with '-' is given as "
                   "--option=VALUE)";
        }
    }
    return std::nullopt;
}

}  // namespace nql::app
