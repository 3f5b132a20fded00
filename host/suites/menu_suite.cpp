// "AI Menu Suite": when a filter's menu item enables itself.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"

namespace nql::host {

namespace {

// Finds the filter that owns the menu item and stores the update rule in its record. The rule is
// only kept here, not evaluated.
NqlResult setAutoUpdate(MenuItemRef menuItem, int32_t action, int32_t needsArtKinds,
                        int32_t forbidsArtKinds, int32_t needsSelectedKinds,
                        int32_t forbidsSelectedKinds, int32_t needsConditions,
                        int32_t forbidsConditions) {
    return hostCall("AI Menu Suite.setAutoUpdate", [&](HostSession& session) {
        FilterRecord* record = session.filterOfMenuItem(menuItem);
        if (record == nullptr) return kStaleReferenceCode;
        // Replaces all seven values at once, so nothing of an earlier call remains. They are
        // matched by position and share one type, so the compiler wouldn't notice two swapped
        // arguments; keep the order in step with the fields of `menuUpdate`.
        record->menuUpdate = {action,
                              needsArtKinds,
                              forbidsArtKinds,
                              needsSelectedKinds,
                              forbidsSelectedKinds,
                              needsConditions,
                              forbidsConditions};
        return kNoError;
    });
}

const MenuSuite kRecord{
    .setAutoUpdate = setAutoUpdate,
};

}  // namespace

void addMenuSuite(SuiteRegistry& registry) {
    registry.add(kMenuSuiteId, &kRecord);
}

}  // namespace nql::host
