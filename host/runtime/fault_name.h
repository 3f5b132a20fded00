// The names of the host operations a test can make fail, derived from the suite records
// (host_operations.h): one list to enumerate, and a name the compiler checks when it is written
// out, or that is looked up, and refused when unknown, when it is given at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/runtime/host_operations.h"

namespace nql::host {

namespace fault_list {

struct Entry {
    enum class Kind : uint8_t { acquire, release, operation };
    Kind kind;
    const char* suite;
    const char* member;  // the record's member, for an operation
};

#define NQL_FAULT_SUITE_ENTRIES(id, Record) \
    Entry{Entry::Kind::acquire, id.name, ""}, Entry{Entry::Kind::release, id.name, ""},
#define NQL_FAULT_OPERATION_ENTRY(id, Record, member) \
    Entry{Entry::Kind::operation, id.name, #member},
inline constexpr Entry kEntries[] = {NQL_HOST_SUITES(NQL_FAULT_SUITE_ENTRIES)
                                         NQL_HOST_OPERATIONS(NQL_FAULT_OPERATION_ENTRY)};
#undef NQL_FAULT_SUITE_ENTRIES
#undef NQL_FAULT_OPERATION_ENTRY

// Each listed member is one of its record's, and each record has no slot left unlisted.
#define NQL_FAULT_CHECK_MEMBER(id, Record, member) \
    static_assert(sizeof(&Record::member) > 0, #Record "::" #member);
NQL_HOST_OPERATIONS(NQL_FAULT_CHECK_MEMBER)
#undef NQL_FAULT_CHECK_MEMBER
#define NQL_FAULT_COUNT_MEMBER(id, Record, member) +(std::is_same_v<R, Record> ? 1 : 0)
template <class R>
inline constexpr size_t kListed = 0 NQL_HOST_OPERATIONS(NQL_FAULT_COUNT_MEMBER);
#undef NQL_FAULT_COUNT_MEMBER
#define NQL_FAULT_CHECK_RECORD(id, Record)                                    \
    static_assert(std::is_same_v<Record, EmptySuite> ||                       \
                      sizeof(Record) == kListed<Record> * sizeof(void (*)()), \
                  "every operation of " #Record " is listed in host_operations.h");
NQL_HOST_SUITES(NQL_FAULT_CHECK_RECORD)
#undef NQL_FAULT_CHECK_RECORD

constexpr bool spells(const Entry& entry, std::string_view name) {
    const std::string_view prefix = entry.kind == Entry::Kind::acquire   ? "acquire "
                                    : entry.kind == Entry::Kind::release ? "release "
                                                                         : "";
    const std::string_view suite = entry.suite;
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    if (!name.starts_with(suite)) return false;
    name.remove_prefix(suite.size());
    if (entry.kind != Entry::Kind::operation) return name.empty();
    return name.starts_with('.') && name.substr(1) == std::string_view(entry.member);
}

constexpr std::optional<size_t> indexOf(std::string_view name) {
    for (size_t i = 0; i < std::size(kEntries); ++i)
        if (spells(kEntries[i], name)) return i;
    return std::nullopt;
}

}  // namespace fault_list

class FaultName {
  public:
    // A name written in the code ("AI Gradient Suite.newGradient", "acquire ADM Item Suite"):
    // an unknown one does not compile.
    consteval FaultName(const char* name) : index_(checked(name)) {}
    // A name given at run time; nothing when no operation has it.
    static std::optional<FaultName> find(std::string_view name);
    // The same, throwing std::invalid_argument for an unknown name.
    static FaultName named(std::string_view name);
    // Every name: each suite's acquire and release, then every operation of every suite.
    static const std::vector<FaultName>& all();
    static constexpr size_t count = std::size(fault_list::kEntries);

    size_t index() const { return index_; }
    const std::string& text() const;
    bool operator==(const FaultName&) const = default;

  private:
    struct AtIndex {};
    constexpr FaultName(AtIndex, size_t index) : index_(index) {}
    static consteval size_t checked(const char* name) {
        const auto index = fault_list::indexOf(name);
        // Reached while compiling a name, the throw is the compiler's error for an unknown one.
        if (!index) throw "no host operation has this fault name";
        return *index;
    }
    size_t index_;
};

}  // namespace nql::host
