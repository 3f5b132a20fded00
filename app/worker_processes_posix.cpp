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

constexpr size_t kMaxOutput = 32 * 1024 * 1024;  // above the largest thumbnail
constexpr size_t kMaxErrors = 64 * 1024;

struct Running {
    size_t index;
    pid_t pid;
    int output;  // the read ends of the worker's streams, -1 once each has ended
    int errors;
};

// A pipe whose ends close in the workers started later.
bool makePipe(int ends[2], WorkerOutcome& outcome) {
    if (pipe2(ends, O_CLOEXEC) == 0) return true;
    outcome.errors = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
}

// Starts the worker with its standard output and error stream on pipes; pid -1, with the
// reason in `outcome`, when it could not start.
Running start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              size_t index, WorkerOutcome& outcome) {
    int output[2], errors[2];
    if (!makePipe(output, outcome)) return {index, -1, -1, -1};
    if (!makePipe(errors, outcome)) {
        close(output[0]);
        close(output[1]);
        return {index, -1, -1, -1};
    }
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(errors[1]);
    if (failed != 0) {
        close(output[0]);
        close(errors[0]);
        outcome.errors = "cannot start " + program.string() + ": " + std::strerror(failed);
        return {index, -1, -1, -1};
    }
    return {index, pid, output[0], errors[0]};
}

int exitStatusOf(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads what the stream has into `text`, up to `limit` bytes kept; closes it at its end.
void readSome(int& stream, std::string& text, size_t limit) {
    char buffer[65536];
    const ssize_t got = read(stream, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got > 0) {
        text.append(buffer,
                    std::min(static_cast<size_t>(got), limit - std::min(limit, text.size())));
        return;
    }
    close(stream);
    stream = -1;
}

}  // namespace

void runWorkers(const std::filesystem::path& program,
                const std::vector<std::vector<std::string>>& argumentLists, size_t parallel,
                const WorkerFinished& finished) {
    std::vector<WorkerOutcome> outcomes(argumentLists.size());
    std::vector<Running> running;
    size_t next = 0, done = 0;
    parallel = std::max<size_t>(1, parallel);
    auto report = [&](size_t index) {
        finished(index, outcomes[index], ++done);
        outcomes[index] = {};
    };
    auto startMore = [&] {
        while (running.size() < parallel && next < argumentLists.size()) {
            const Running worker = start(program, argumentLists[next], next, outcomes[next]);
            ++next;
            if (worker.pid < 0) {
                report(worker.index);
            } else {
                running.push_back(worker);
            }
        }
    };
    while (done < argumentLists.size()) {
        startMore();
        if (running.empty()) continue;
        // Each worker's open streams, in its order.
        std::vector<pollfd> watched;
        for (const Running& worker : running) {
            for (int stream : {worker.output, worker.errors}) {
                if (stream >= 0) watched.push_back({stream, POLLIN, 0});
            }
        }
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto ready = [&](int stream) {
            const auto it = std::find_if(watched.begin(), watched.end(),
                                         [&](const pollfd& p) { return p.fd == stream; });
            return stream >= 0 && it != watched.end() && it->revents != 0;
        };
        std::vector<size_t> ended;
        for (size_t i = running.size(); i-- > 0;) {
            Running& worker = running[i];
            WorkerOutcome& outcome = outcomes[worker.index];
            if (ready(worker.output)) readSome(worker.output, outcome.output, kMaxOutput);
            if (ready(worker.errors)) readSome(worker.errors, outcome.errors, kMaxErrors);
            if (worker.output >= 0 || worker.errors >= 0) continue;
            // Both streams have ended: the worker is ending too.
            outcome.status = exitStatusOf(worker.pid);
            ended.push_back(worker.index);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // The next workers start before the caller hears of the ended ones, so that what it
        // does with them keeps no core idle.
        startMore();
        std::sort(ended.begin(), ended.end());
        for (size_t index : ended) report(index);
    }
}

}  // namespace nql::app
