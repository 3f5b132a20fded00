/*
 * Fills a session's suite registry by running the add function of each suite file in turn. The
 * basic suite isn't among them: HostSession receives its record separately. A new suite needs its
 * call here.
 */
#include "host/suites/host_suites.h"

namespace nql::host {

void registerHostSuites(SuiteRegistry& registry) {
    addBlocksSuite(registry);
    addMemorySuite(registry);
    addUserSuite(registry);
    addFilterSuite(registry);
    addMenuSuite(registry);
    addDialogBasicSuite(registry);
    addDialogSuite(registry);
    addItemSuite(registry);
    addRandomSuite(registry);
    addRealMathSuite(registry);
    addArtSuites(registry);
    addPathStyleSuite(registry);
    addGradientSuite(registry);
    addSwatchListSuite(registry);
    addArtStyleSuites(registry);
    addDocumentSuites(registry);
    addListSuites(registry);
    addEmptySuites(registry);
}

}  // namespace nql::host
