// The messages the host sends to PluginMain: callers and selectors are C strings, the message is
// one of the records below.
#pragma once

#include <cstdint>

#include "shell/api/references.h"
#include "shell/api/result_codes.h"

struct BasicSuite;

inline constexpr const char* kCallerInterface = "SP Interface";
inline constexpr const char* kCallerAccess = "SP Access";
inline constexpr const char* kCallerFilter = "AI Filter";
inline constexpr const char* kCallerMenu = "AI Menu";

inline constexpr const char* kSelectorStartup = "Startup";
inline constexpr const char* kSelectorShutdown = "Shutdown";
inline constexpr const char* kSelectorAbout = "About";
inline constexpr const char* kSelectorUnload = "Unload";
inline constexpr const char* kSelectorReload = "Reload";
inline constexpr const char* kSelectorGetParameters = "AI Get Parameters";
inline constexpr const char* kSelectorGo = "AI Go";
inline constexpr const char* kSelectorUpdate = "AI Update";

// Every message starts with this record.
struct HostMessage {
    int32_t reserved;              // not read by the plug-ins
    PluginRef pluginRef;           // the receiving plug-in, passed back in host calls
    void* heldGlobals;             // the plug-in's globals while its library is unloaded
    const BasicSuite* basicSuite;  // the way to every other suite
};

// Messages of caller "AI Filter".
struct FilterMessage {
    HostMessage host;
    FilterHandle filterHandle;  // the filter the message concerns
    MemoryHandle paramsHandle;  // the filter's parameter block; null until first allocated
};

// The one exported function of a plug-in library, found through its property list.
extern "C" {
typedef NqlResult (*PluginMainProc)(const char* caller, const char* selector, void* message);
}
