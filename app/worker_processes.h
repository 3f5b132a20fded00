// Running copies of a program side by side: one process per argument list, at most `parallel`
// at once, each with its own output and error streams collected. Separate processes keep every
// run's host session to itself (a session belongs to its thread and the suites reach one at a
// time).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nql::app {

struct WorkerOutcome {
    int status = -1;     // the exit status; -1 when it could not start or did not exit normally
    std::string output;  // what it wrote to its standard output (the first 32 MiB)
    std::string errors;  // what it wrote to its error stream (the first 64 KiB)
};

// Called as each worker ends: its index in the argument lists, its outcome, and how many have
// ended so far.
using WorkerFinished =
    std::function<void(size_t index, const WorkerOutcome& outcome, size_t ended)>;

// Runs every argument list; `finished` hears of each worker as it ends, on the calling thread,
// once the workers that take the ended ones' places have started. An outcome is kept only until
// then, so a long batch holds no more than its running workers' output.
void runWorkers(const std::filesystem::path& program,
                const std::vector<std::vector<std::string>>& argumentLists, size_t parallel,
                const WorkerFinished& finished);

}  // namespace nql::app
