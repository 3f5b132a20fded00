/*
 * Gathers warnings by kind: index_ maps a kind to its place in entries_, which keeps the order of
 * first appearance that lines() prints.
 */
#include "host/io/svg_import/svg_warnings.h"

namespace nql::io::svg {

void Warnings::add(const std::string& kind, std::string message) {
    if (const auto found = index_.find(kind); found != index_.end()) {
        ++entries_[found->second].count;
        return;
    }
    // Tested after the lookup, so listed kinds go on counting when the list is full. Beyond that,
    // others_ counts warnings, not distinct kinds.
    if (entries_.size() == maxKinds) {
        ++others_;
        return;
    }
    // The size is read before the push, so it is the new entry's index.
    index_.emplace(kind, entries_.size());
    entries_.push_back({std::move(message), 1});
}

std::vector<std::string> Warnings::lines() const {
    std::vector<std::string> lines;
    for (const Entry& entry : entries_) {
        lines.push_back(entry.count == 1
                            ? entry.message
                            : entry.message + " (" + std::to_string(entry.count) + " times)");
    }
    if (others_ > 0) lines.push_back(std::to_string(others_) + " further warnings of other kinds");
    return lines;
}

}  // namespace nql::io::svg
