// Running the built nql command as a user does, for the command-line tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace nql::testing {

struct NqlOutcome {
    int status;          // the exit status, -1 when nql did not exit normally
    std::string output;  // standard output and standard error together
};

// A shell command line, its error stream joined to its output.
inline NqlOutcome runNqlShell(const std::string& line) {
    const std::string command = line + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline NqlOutcome runNql(const std::string& arguments) {
    return runNqlShell(std::string(NQL_BUILT_BIN) + " " + arguments);
}

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for each test, since CTest runs the tests side by side; removed afterwards.
struct CommandFolderTest : ::testing::Test {
    TempFolder temp;
    std::filesystem::path folder = temp.path();
    std::string file(const std::string& name) const { return (folder / name).string(); }
};

}  // namespace nql::testing
