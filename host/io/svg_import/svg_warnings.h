// What the importer could not represent or had to repair, one line per kind: the first message
// of a kind stands for all of them, with a count when there were more.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace nql::io::svg {

class Warnings {
  public:
    void add(const std::string& kind, std::string message);
    std::vector<std::string> lines() const;

  private:
    struct Entry {
        std::string message;
        size_t count = 0;
    };
    // A hostile file could invent new kinds without end (element names); past this many, the
    // rest share one line.
    static constexpr size_t maxKinds = 64;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
    size_t others_ = 0;
};

}  // namespace nql::io::svg
