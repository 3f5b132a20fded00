// Suites the plug-ins bind but never call: "SP Access Suite", "AI Path Suite", "ADM Icon Suite"
// and "ADM Notifier Suite".
#include "host/suites/host_suites.h"
#include "shell/api/suite_names.h"

namespace nql::host {

namespace {
const EmptySuite kEmpty{
    .reserved = 0,
};
}

void addEmptySuites(SuiteRegistry& registry) {
    for (const SuiteId& id : {kAccessSuiteId, kPathSuiteId, kIconSuiteId, kNotifierSuiteId}) {
        registry.add(id, &kEmpty);
    }
}

}  // namespace nql::host
