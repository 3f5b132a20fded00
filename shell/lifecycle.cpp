// Start-up, shutdown, unload and reload of the plug-in.
#include "shell/api/suite_names.h"
#include "shell/deliverable.h"
#include "shell/shell.h"

PluginGlobals* gGlobals = nullptr;

NqlResult onStartup(HostMessage* message) {
    void* block = nullptr;
    NqlResult result = sBlocks->allocateBlock(sizeof(PluginGlobals), "globals", &block);
    gGlobals = static_cast<PluginGlobals*>(block);
    if (result != kNoError) return result;
    gGlobals->basicSuite = message->basicSuite;
    // The deliverable sets its own fields before registerFilters runs, and a null hook means it
    // has none to set.
    if (kDeliverable.initGlobals != nullptr) kDeliverable.initGlobals(gGlobals);
    return registerFilters(message);
}

NqlResult onShutdown(HostMessage* message) {
    // A second acquisition on top of the bound one; unbindSuites releases the first.
    const NqlResult result = message->basicSuite->acquireSuite(
        kBlocksSuiteId.name, kBlocksSuiteId.version, suiteSlot(sBlocks));
    if (result == kNoError) {
        sBlocks->freeBlock(gGlobals);
        // Cleared once the block is freed, so that onGetParameters, which tests for null, does not
        // read freed memory.
        gGlobals = nullptr;
        message->basicSuite->releaseSuite(kBlocksSuiteId.name, kBlocksSuiteId.version);
    }
    message->heldGlobals = nullptr;
    return result;
}

NqlResult onUnload(HostMessage* message) {
    // The host's message carries the pointer across the unload, and onReload takes it back from
    // the same field.
    message->heldGlobals = gGlobals;
    return kNoError;
}

NqlResult onReload(HostMessage* message) {
    gGlobals = static_cast<PluginGlobals*>(message->heldGlobals);
    // The count of suite bindings starts again from zero; PluginMain handles Reload before it
    // binds suites.
    gSuiteDepth = 0;
    return kNoError;
}
