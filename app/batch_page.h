// The pages and words of a batch of variations: the command line that remakes one, and
// DIR/index.html, the grid of the variations linking their SVG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/dialogs/dialog_action.h"

namespace nql::app {

// The command-line words of dialog actions: "--set", "8=40", "--click", "Tumble", ...
std::vector<std::string> actionArguments(const std::vector<host::DialogAction>& actions);

// Words joined into a line a POSIX shell reads back as the same words.
std::string shellLine(const std::vector<std::string>& words);

// Why a worker failed, from what it wrote to its error stream: its last message that is no
// warning (its summary and warnings may follow it), without the program's prefix; else its last
// line.
std::string failureMessage(const std::string& errors);

struct VariationEntry {
    std::string number;  // "007"
    uint32_t seed = 0;
    std::string command;  // the command line that remakes it
    std::string failure;  // empty when it was written
};

std::string formatBatchPage(const std::string& title, const std::vector<VariationEntry>& entries);

}  // namespace nql::app
