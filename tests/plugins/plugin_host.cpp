/*
 * Holds the expected values of the two deliverables and the calls through which tests drive a host
 * session. loadAndStart and send both check afterwards that no suite is still held, so tests using
 * them check that as well. These are EXPECTs: a failure marks the test but the result is still
 * returned.
 */
#include "tests/plugins/plugin_host.h"

namespace nql::testing {

std::string fixturePath(const std::string& fileName) {
    return std::string(NQL_BUILT_FIXTURE_DIR) + "/" + fileName;
}

void PrintTo(const DeliverableCase& value, std::ostream* out) {
    *out << value.name;
}

const DeliverableCase& weftblendCase() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const DeliverableCase value{
        "QP27_Weftblend.aip",  "QP27_Weftblend",        "NQL <Create>", "Weftblend...", 29,
        {1, 0, 0, 0, 0, 1, 0}, "Weftblend Plugin About"};
    return value;
}

const DeliverableCase& rampcraftCase() {
    static const DeliverableCase value{
        "QP27_Rampcraft.aip",  "QP27_Rampcraft",        "NQL <Paths>", "Rampcraft...", 26,
        {1, 0, 0, 2, 0, 0, 0}, "Rampcraft Plugin About"};
    return value;
}

host::PluginRecord& PluginHost::load(const std::string& path) {
    return session.loadPlugin(path);
}

host::PluginRecord& PluginHost::loadAndStart(const std::string& path) {
    host::PluginRecord& plugin = load(path);
    EXPECT_EQ(session.startup(plugin), kNoError);
    EXPECT_EQ(session.suites().outstanding(), 0);
    return plugin;
}

NqlResult PluginHost::send(host::PluginRecord& plugin, const std::string& caller,
                           const std::string& selector) {
    const NqlResult result = session.send(plugin, caller, selector);
    EXPECT_EQ(session.suites().outstanding(), 0) << caller << " / " << selector;
    return result;
}

PluginGlobals* PluginHost::globals() {
    const auto blocks = session.memory().blocksNamed("globals");
    // Null stands for no block and also for two or more, so a duplicate globals block fails the
    // callers' null checks too.
    return blocks.size() == 1 ? static_cast<PluginGlobals*>(blocks.front()) : nullptr;
}

std::vector<host::ShownUi> PluginHost::takeShown() {
    std::vector<host::ShownUi> shown = std::move(session.shown());
    session.shown().clear();
    return shown;
}

}  // namespace nql::testing
