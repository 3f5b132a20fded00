/*
 * Reads what the open dialog shows and builds the id lists that tests compare it with. The lists
 * are written as inclusive ranges, which idRanges expands in order and idSet turns into a set.
 */
#include "tests/effects/dialog_user.h"

namespace nql::testing {

std::optional<int32_t> DialogUser::selected(int32_t id) {
    const host::DialogItem& popup = item(id);
    // The popup keeps a position in its entries, not an id, so the id has to be looked up.
    if (!popup.selected) return std::nullopt;
    return popup.entries.at(*popup.selected).id;
}

std::set<int32_t> DialogUser::visibleIds() {
    std::set<int32_t> ids;
    for (host::DialogItem* candidate : manager.items(dialog)) {
        if (candidate->visible) ids.insert(candidate->id);
    }
    return ids;
}

std::vector<int32_t> idRanges(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    std::vector<int32_t> ids;
    for (const auto& [first, last] : ranges) {
        for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}

std::set<int32_t> idSet(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    const std::vector<int32_t> ids = idRanges(ranges);
    return {ids.begin(), ids.end()};
}

std::set<int32_t> operator+(std::set<int32_t> a, const std::set<int32_t>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

std::set<int32_t> alwaysShown() {
    return idSet({{1, 3}, {44, 44}, {106, 107}, {112, 113}, {160, 169}});
}

}  // namespace nql::testing
