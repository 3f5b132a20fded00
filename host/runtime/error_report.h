// How a plug-in's failed answer reads to its user. A plug-in shows every failure other than
// "STOP" and "S!Fd" in its error dialog, with the message that its error list (string list 16050
// of its resources: code texts at odd entries, each followed by its message, ending in a
// catch-all pair) gives the code. The host reads the same list, so a command can tell what was
// reported without looking at the dialog.
#pragma once

#include <optional>
#include <string>

#include "host/runtime/resources/resource_file.h"
#include "shell/api/result_codes.h"

namespace nql::host {

struct ErrorReport {
    std::string message;  // the list's message for the code, or its catch-all message
    std::string code;     // "-108" for host numbers, "!sel" for four-character codes
};

// Null for the answers a plug-in does not report, and when its resources hold no error list.
std::optional<ErrorReport> errorReportOf(const res::ResourceFile& resources, NqlResult result);

// Every message a session delivered and what the plug-in answered.
struct MessageAnswer {
    std::string caller;
    std::string selector;
    NqlResult result = kNoError;
    std::optional<ErrorReport> error;
};

}  // namespace nql::host
