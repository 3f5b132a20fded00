// Suites the plug-ins bind but never call ("SP Access Suite", "AI Path Suite", "ADM Icon
// Suite", "ADM Notifier Suite"), and, until the dialog manager grows them, the list, entry and
// tracker suites: the shell binds them, and no plug-in code calls them yet.
#include "host/suites/host_suites.h"
#include "shell/api/suite_names.h"

namespace nql::host {

namespace {
const EmptySuite kEmpty{0};
}

void addEmptySuites(SuiteRegistry& registry) {
    for (const SuiteId& id : {kAccessSuiteId, kPathSuiteId, kIconSuiteId, kNotifierSuiteId,
                              kListSuiteId, kEntrySuiteId, kTrackerSuiteId}) {
        registry.add(id, &kEmpty);
    }
}

}  // namespace nql::host
