// The one exported entry of the plug-in: binds the suites, dispatches the message, shows a
// failure and releases the suites again.
#include "shell/api/core_suites.h"
#include "shell/api/messages.h"
#include "shell/shell.h"
#include "shell/suites.h"

extern "C" __attribute__((visibility("default"))) NqlResult PluginMain(const char* caller,
                                                                       const char* selector,
                                                                       void* message) {
    auto* hostMessage = static_cast<HostMessage*>(message);
    const BasicSuite* basic = hostMessage->basicSuite;

    // Unload and Reload come while the library may be on its way out: no suite is touched.
    if (basic->isEqual(caller, kCallerAccess)) {
        if (basic->isEqual(selector, kSelectorUnload)) return onUnload(hostMessage);
        if (basic->isEqual(selector, kSelectorReload)) return onReload(hostMessage);
        return kNoError;
    }

    NqlResult result = bindSuites(basic);
    if (result == kNoError) {
        if (basic->isEqual(caller, kCallerInterface)) {
            if (basic->isEqual(selector, kSelectorStartup)) {
                result = onStartup(hostMessage);
            } else if (basic->isEqual(selector, kSelectorAbout)) {
                result = onAbout(hostMessage);
            } else if (basic->isEqual(selector, kSelectorShutdown)) {
                result = onShutdown(hostMessage);
            }
        } else {
            result = routeFilterMessage(caller, selector, hostMessage);
        }
    }

    if (result != kNoError && result != kSuiteNotFoundCode) reportError(hostMessage, result);
    unbindSuites(basic);
    return result;
}

// The library's load and unload notifications of the operating system need nothing: every
// resource is taken and given back through the host's messages.
