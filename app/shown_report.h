// Printing what plug-ins showed (dialogs and alerts) and result codes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/runtime/host_session.h"

namespace nql::app {

// "0", "-108", or "1936026732 ('!sel')" for a four-character code.
std::string resultText(NqlResult result);

void printShown(std::ostream& out, const std::vector<host::ShownUi>& shown);

}  // namespace nql::app
