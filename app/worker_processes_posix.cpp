#include "app/worker_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace nql::app {

namespace {

constexpr size_t kMaxErrors = 64 * 1024;

struct Running {
    size_t index;
    pid_t pid;
    int errors;  // the read end of the worker's error stream
};

// Starts the worker with its error stream on a pipe; its read end, or -1 with the reason in
// `outcome` when it could not start.
Running start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              size_t index, WorkerOutcome& outcome) {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        outcome.errors = std::string("cannot make a pipe: ") + std::strerror(errno);
        return {index, -1, -1};
    }
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (failed != 0) {
        close(pipe[0]);
        outcome.errors = "cannot start " + program.string() + ": " + std::strerror(failed);
        return {index, -1, -1};
    }
    return {index, pid, pipe[0]};
}

int exitStatusOf(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<WorkerOutcome> runWorkers(const std::filesystem::path& program,
                                      const std::vector<std::vector<std::string>>& argumentLists,
                                      size_t parallel, const WorkerFinished& finished) {
    std::vector<WorkerOutcome> outcomes(argumentLists.size());
    std::vector<Running> running;
    size_t next = 0, done = 0;
    parallel = std::max<size_t>(1, parallel);
    while (done < argumentLists.size()) {
        while (running.size() < parallel && next < argumentLists.size()) {
            const Running worker = start(program, argumentLists[next], next, outcomes[next]);
            ++next;
            if (worker.pid < 0) {
                ++done;
                finished(worker.index, outcomes[worker.index], done);
                continue;
            }
            running.push_back(worker);
        }
        if (running.empty()) continue;
        std::vector<pollfd> watched;
        for (const Running& worker : running) watched.push_back({worker.errors, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = watched.size(); i-- > 0;) {
            if (watched[i].revents == 0) continue;
            Running& worker = running[i];
            char buffer[4096];
            const ssize_t got = read(worker.errors, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got > 0) {
                std::string& errors = outcomes[worker.index].errors;
                errors.append(buffer, std::min(static_cast<size_t>(got),
                                               kMaxErrors - std::min(kMaxErrors, errors.size())));
                continue;
            }
            // The stream has ended: the worker is ending too.
            close(worker.errors);
            const size_t index = worker.index;
            outcomes[index].status = exitStatusOf(worker.pid);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            ++done;
            finished(index, outcomes[index], done);
        }
    }
    return outcomes;
}

}  // namespace nql::app
