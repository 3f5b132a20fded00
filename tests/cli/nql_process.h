// Running the built nql command as a user does, for the command-line tests.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace nql::testing {

struct NqlOutcome {
    int status;          // the exit status, -1 when nql did not exit normally
    std::string output;  // standard output and standard error together
};

inline NqlOutcome runNql(const std::string& arguments) {
    const std::string command = std::string(NQL_BUILT_BIN) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace nql::testing
