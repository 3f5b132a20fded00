// The suite records the host offers, one file per suite in this folder.
#pragma once

#include "host/runtime/suite_registry.h"
#include "shell/api/core_suites.h"

namespace nql::host {

const BasicSuite* basicSuiteRecord();
void registerHostSuites(SuiteRegistry& registry);

// Each suite file adds its record.
void addBlocksSuite(SuiteRegistry& registry);
void addMemorySuite(SuiteRegistry& registry);
void addUserSuite(SuiteRegistry& registry);
void addFilterSuite(SuiteRegistry& registry);
void addMenuSuite(SuiteRegistry& registry);
void addDialogBasicSuite(SuiteRegistry& registry);
void addDialogSuite(SuiteRegistry& registry);
void addItemSuite(SuiteRegistry& registry);
void addRandomSuite(SuiteRegistry& registry);
void addRealMathSuite(SuiteRegistry& registry);
void addArtSuites(SuiteRegistry& registry);
void addPathStyleSuite(SuiteRegistry& registry);
void addGradientSuite(SuiteRegistry& registry);
void addSwatchListSuite(SuiteRegistry& registry);
void addArtStyleSuites(SuiteRegistry& registry);
void addDocumentSuites(SuiteRegistry& registry);
void addListSuites(SuiteRegistry& registry);
void addEmptySuites(SuiteRegistry& registry);

}  // namespace nql::host
