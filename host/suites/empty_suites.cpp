// Suites the plug-ins bind but do not call yet: their records carry no operations so far, and
// each grows at its end as its operations arrive.
#include "host/suites/host_suites.h"
#include "shell/api/suite_names.h"

namespace nql::host {

namespace {
const EmptySuite kEmpty{0};
}

void addEmptySuites(SuiteRegistry& registry) {
    for (const SuiteId& id :
         {kAccessSuiteId, kRealMathSuiteId, kArtSuiteId, kDocumentSuiteId, kDocumentViewSuiteId,
          kUndoSuiteId, kShapeSuiteId, kMatchingArtSuiteId, kPathSuiteId, kPathStyleSuiteId,
          kRandomSuiteId, kBlendStyleSuiteId, kGradientSuiteId, kDictionarySuiteId,
          kArtStyleSuiteId, kArtStyleParserSuiteId, kSymbolSuiteId, kSwatchListSuiteId,
          kIconSuiteId, kNotifierSuiteId, kListSuiteId, kEntrySuiteId, kTrackerSuiteId}) {
        registry.add(id, &kEmpty);
    }
}

}  // namespace nql::host
