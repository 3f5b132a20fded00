// Suite records of the host's dialog manager. Dialogs and items are host references; procedures
// the plug-in hands over run on the host's one thread inside the modal call.
#pragma once

#include <cstdint>

#include "shell/api/references.h"
#include "shell/api/result_codes.h"

extern "C" {

typedef NqlResult (*DialogInitProc)(DialogRef dialog);              // 0 lets the dialog open
typedef void (*ItemNotifyProc)(ItemRef item, NotifierRef notifier);  // an item was used

// Item ids that end a modal dialog through the default handling.
inline constexpr int32_t kOkItemId = 1;
inline constexpr int32_t kCancelItemId = 2;

// "ADM Basic Suite"
struct DialogBasicSuite {
    // Copies entry `index` of string list `listId` (string resource listId + index) of the
    // plug-in into `buffer`, cut to bufferSize - 1 bytes and terminated; empty past the end of
    // the list. kBadParameterCode for an unknown plug-in, a null buffer or a size below 1.
    NqlResult (*getIndexString)(PluginRef plugin, int32_t listId, int32_t index, char* buffer,
                                int32_t bufferSize);
    // Shows the host's error alert with a text.
    void (*errorAlert)(const char* text);
};

// "ADM Dialog Suite"
struct DialogSuite {
    // Creates the dialog from resource `resourceId` of the plug-in, calls `init` (a non-zero
    // answer closes it at once) and runs it until an item ends it; *itemHit receives that item's
    // id. kNotFoundCode when the plug-in has no such dialog resource.
    NqlResult (*modal)(PluginRef plugin, const char* name, int32_t resourceId, int32_t options,
                       DialogInitProc init, void* userData, int32_t* itemHit);
    void* (*getUserData)(DialogRef dialog);
    // The first item with this id; a null reference when there is none.
    ItemRef (*getItem)(DialogRef dialog, int32_t itemId);
};

// "ADM Item Suite"
struct ItemSuite {
    NqlResult (*setNotifyProc)(ItemRef item, ItemNotifyProc proc);
    // The item's own handling of a notification: a push button with id 1 ends the modal dialog
    // with 1, one with id 2 with 2.
    NqlResult (*defaultNotify)(ItemRef item, NotifierRef notifier);
    NqlResult (*setText)(ItemRef item, const char* text);
};

}  // extern "C"
