// "AI Random Suite": the session's random generator.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

float nextRandom() {
    return hostValue("AI Random Suite.nextRandom", 0.0f,
                     [](HostSession& session) { return session.random().next(); });
}

const RandomSuite kRecord{
    .nextRandom = nextRandom,
};

}  // namespace

void addRandomSuite(SuiteRegistry& registry) {
    registry.add(kRandomSuiteId, &kRecord);
}

}  // namespace nql::host
