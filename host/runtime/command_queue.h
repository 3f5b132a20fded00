// Commands posted to the thread that owns the host session. Any thread may post; only the
// owning thread takes them, in the order they came, and runs them. Closing wakes the taker:
// what is still queued is dropped (each command's own promise tells its poster).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace nql::host {

class CommandQueue {
  public:
    using Command = std::function<void()>;

    // False when the queue is closed; the command is not run.
    bool post(Command command) {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return false;
            commands_.push_back(std::move(command));
        }
        ready_.notify_one();
        return true;
    }

    // The next command, waiting for one; nothing once the queue is closed.
    std::optional<Command> take() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return closed_ || !commands_.empty(); });
        if (closed_) return std::nullopt;
        Command command = std::move(commands_.front());
        commands_.pop_front();
        return command;
    }

    void close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            commands_.clear();
        }
        ready_.notify_all();
    }

    bool closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Command> commands_;
    bool closed_ = false;
};

}  // namespace nql::host
