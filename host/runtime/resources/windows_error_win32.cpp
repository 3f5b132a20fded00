/*
 * Has the system format its message into a buffer it allocates, then copies the text and trims
 * spaces, full stops and line breaks from its end.
 */
#include <windows.h>

#include "host/runtime/resources/windows_error.h"

namespace nql::res {

std::string windowsErrorText(unsigned long code) {
    char* text = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
    // Must follow the copy above; LocalFree accepts null.
    LocalFree(text);
    while (!message.empty() && std::string(" .\r\n").find(message.back()) != std::string::npos) {
        message.pop_back();
    }
    return message;
}

}  // namespace nql::res
