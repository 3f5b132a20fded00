// Printing what plug-ins showed (dialogs and alerts) and result codes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/runtime/host_session.h"

namespace nql::app {

// "0", "-108", or "1936026732 ('!sel')" for a four-character code.
std::string resultText(NqlResult result);

// A failed answer as its plug-in reports it: "MESSAGE (code HOST)", the message and code text
// of the plug-in's error list; the bare code when the plug-in has no list.
std::string failureText(const host::PluginRecord& plugin, NqlResult result);

void printShown(std::ostream& out, const std::vector<host::ShownUi>& shown);

}  // namespace nql::app
