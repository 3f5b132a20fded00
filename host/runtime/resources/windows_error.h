// The system's text for a Windows error code, for the Windows host's messages.
#pragma once

#include <string>

namespace nql::res {

// "The specified module could not be found" for 126: the system's message without its final
// full stop and line break, or "error N" when the system has none.
std::string windowsErrorText(unsigned long code);

}  // namespace nql::res
