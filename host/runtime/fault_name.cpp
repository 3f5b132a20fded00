/*
 * Keeps the printable names of the host operations and finds an operation by its name at run time.
 * A FaultName carries just an index into fault_list::kEntries, so texts() and all() must both
 * follow that table's order.
 */
#include "host/runtime/fault_name.h"

#include <stdexcept>

namespace nql::host {

namespace {

// Built on the first call and kept until the program ends, so the references that text() returns
// stay valid.
const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (const fault_list::Entry& entry : fault_list::kEntries) {
            using Kind = fault_list::Entry::Kind;
            const std::string suite = entry.suite;
            // These spellings must match what fault_list::spells accepts, or find() would refuse a
            // name that text() returned.
            names.push_back(entry.kind == Kind::acquire   ? "acquire " + suite
                            : entry.kind == Kind::release ? "release " + suite
                                                          : suite + "." + entry.member);
        }
        return names;
    }();
    return all;
}

}  // namespace

std::optional<FaultName> FaultName::find(std::string_view name) {
    const auto index = fault_list::indexOf(name);
    if (!index) return std::nullopt;
    return FaultName(AtIndex{}, *index);
}

FaultName FaultName::named(std::string_view name) {
    if (auto found = find(name)) return *found;
    throw std::invalid_argument("no host operation is named \"" + std::string(name) + "\"");
}

const std::vector<FaultName>& FaultName::all() {
    static const std::vector<FaultName> names = [] {
        std::vector<FaultName> list;
        for (size_t i = 0; i < count; ++i) list.push_back(FaultName(AtIndex{}, i));
        return list;
    }();
    return names;
}

const std::string& FaultName::text() const {
    return texts()[index_];
}

}  // namespace nql::host
