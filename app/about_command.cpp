// nql about: the plug-in's About box, as it showed it.
#include "app/commands.h"
#include "app/shown_report.h"

namespace nql::app {

int runAbout(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out) {
    // Emptied first, so that the loop below sees only what this call puts up.
    session.shown().clear();
    const NqlResult result = session.send(plugin, kCallerInterface, kSelectorAbout);
    // The exit status rests on whether a dialog appeared, not on the result code: alerts don't
    // count, and with alerts alone the code is printed and the status is 2.
    bool showedDialog = false;
    for (const host::ShownUi& ui : session.shown()) {
        if (ui.isAlert) continue;
        showedDialog = true;
        out << ui.dialog.title << "\n";
        for (const host::ShownItem& item : ui.dialog.items) {
            if (item.type == host::kStaticTextType && !item.text.empty())
                out << "  " << item.text << "\n";
        }
    }
    if (!showedDialog) {
        out << "the plug-in showed no About box (result " << resultText(result) << ")\n";
        printShown(out, session.shown());
        return 2;
    }
    return 0;
}

}  // namespace nql::app
