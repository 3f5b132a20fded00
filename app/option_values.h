// Values of options that the command-line library would misread, refused before it reads them.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace nql::app {

// Why the arguments cannot be read, or nothing: an option's value that begins with '-' (another
// option, taken as the value; "-" alone, standard output, and a negative number are values) or a
// list of values that holds only separators (the library would then take the arguments after it as
// the values). A value that does begin with '-' is given as --option=VALUE.
std::optional<std::string> misreadOptionValue(const CLI::App& cli, int argc, char** argv);

}  // namespace nql::app
