// Names handed to plug-ins as 32-bit ids (custom colours, dictionary keys): the same name always
// gets the same id within a session, 0 is none.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nql::host {

class InternTable {
  public:
    uint32_t idOf(const std::string& name) {
        auto [found, added] = ids_.try_emplace(name, static_cast<uint32_t>(names_.size() + 1));
        if (added) names_.push_back(name);
        return found->second;
    }
    // Null for an id this table never gave.
    const std::string* nameOf(uint32_t id) const {
        return id == 0 || id > names_.size() ? nullptr : &names_[id - 1];
    }

  private:
    std::map<std::string, uint32_t> ids_;
    std::vector<std::string> names_;
};

}  // namespace nql::host
