// nql send: one raw message, its result and everything the plug-in showed while answering.
#include "app/commands.h"
#include "app/shown_report.h"

namespace nql::app {

int runSend(host::HostSession& session, host::PluginRecord& plugin, const std::string& caller,
            const std::string& selector, std::ostream& out) {
    session.shown().clear();
    const NqlResult result = session.send(plugin, caller, selector);
    out << "result: " << resultText(result) << "\n";
    printShown(out, session.shown());
    return 0;
}

}  // namespace nql::app
