/*
 * Locates the built plug-ins and starts one for a test. The document is opened before the plug-in
 * is loaded and started. A startup error is recorded as a test failure without ending the call, so
 * the caller still gets the record.
 */
#include "tests/support/built_plugins.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace nql::testing {

std::string pluginPath(const std::string& fileName) {
    const char* folder = std::getenv("NQL_PLUGIN_DIR");
    return std::string(folder != nullptr ? folder : NQL_BUILT_PLUGIN_DIR) + "/" + fileName;
}

StartedPlugin startBuiltPlugin(host::HostSession& session, doc::ColorModel model,
                               const std::string& fileName) {
    StartedPlugin started;
    session.openDocument(doc::Document(model));
    started.plugin = &session.loadPlugin(pluginPath(fileName));
    EXPECT_EQ(session.startup(*started.plugin), kNoError);
    const auto filters = session.filtersOf(started.plugin->ref);
    if (!filters.empty()) started.filter = filters.front();
    return started;
}

}  // namespace nql::testing
