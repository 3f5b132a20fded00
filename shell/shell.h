// The shell's handlers, called from PluginMain.
#pragma once

#include "shell/api/messages.h"

NqlResult onStartup(HostMessage* message);
NqlResult onShutdown(HostMessage* message);
NqlResult onUnload(HostMessage* message);
NqlResult onReload(HostMessage* message);
NqlResult onAbout(HostMessage* message);

// Needs the suites bound and gGlobals in place, because it calls through sDialogBasic, sFilter and
// sMenu and stores its handles in gGlobals.
NqlResult registerFilters(HostMessage* message);
NqlResult routeFilterMessage(const char* caller, const char* selector, HostMessage* message);
NqlResult onGetParameters(FilterMessage* message);
NqlResult onFilterGo(FilterMessage* message);

void reportError(HostMessage* message, NqlResult result);
// Naming the struct in the parameter declares it, so callers can pass a pointer without its
// definition.
NqlResult showErrorDialog(HostMessage* message, struct ErrorTexts* texts);
NqlResult showAboutDialog(HostMessage* message);
void forwardToDefault(ItemRef item, NotifierRef notifier);
