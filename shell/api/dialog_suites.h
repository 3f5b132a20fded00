// Suite records of the host's dialog manager. Dialogs and items are host references; procedures
// the plug-in hands over run on the host's one thread inside the modal call.
#pragma once

#include <cstdint>

#include "shell/api/references.h"
#include "shell/api/result_codes.h"

extern "C" {

typedef NqlResult (*DialogInitProc)(DialogRef dialog);               // 0 lets the dialog open
typedef void (*ItemNotifyProc)(ItemRef item, NotifierRef notifier);  // an item was used
typedef int32_t (*ItemTrackProc)(ItemRef item, TrackerRef tracker);  // the pointer acts on it

// A rectangle in a dialog's own coordinates.
struct DialogRect {
    int32_t left, top, right, bottom;
};

// The one notification a plug-in sends itself; its notify procedure runs before the send returns.
inline constexpr const char* kUserChangedNotifier = "ADM User Changed Notifier";

// Item type names of items made at run time.
inline constexpr const char* kSpinEditType = "ADM Spin Edit Type";
inline constexpr const char* kTextStaticType = "ADM Text Static Type";
inline constexpr const char* kPopupListType = "ADM Popup List Type";
inline constexpr const char* kTextPushButtonType = "ADM Text Push Button Type";
inline constexpr const char* kTextCheckBoxType = "ADM Text Check Box Type";
inline constexpr const char* kTextRadioButtonType = "ADM Text Radio Button Type";
inline constexpr const char* kPicturePushButtonType = "ADM Picture Push Button Type";

// Font codes of items.
inline constexpr int32_t kDefaultFont = 0;
inline constexpr int32_t kEmphasisedFont = 5;

// Modifier bits of the tracker's action word.
inline constexpr uint32_t kTrackMouseDown = 0x20;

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
    // A new item of a type named above; several items may share an id. `notify` may be null
    // (the default handling) and `options` is 0. kBadParameterCode for an unknown type.
    NqlResult (*createItem)(DialogRef dialog, int32_t itemId, const char* typeName,
                            const DialogRect* bounds, ItemNotifyProc notify, int32_t options,
                            ItemRef* item);
    NqlResult (*getBoundsRect)(DialogRef dialog, DialogRect* bounds);
    NqlResult (*setBoundsRect)(DialogRef dialog, const DialogRect* bounds);
    NqlResult (*setSize)(DialogRef dialog, int32_t width, int32_t height);
};

// "ADM Item Suite"
struct ItemSuite {
    NqlResult (*setNotifyProc)(ItemRef item, ItemNotifyProc proc);
    // The item's own handling of a notification: a push button with id 1 ends the modal dialog
    // with 1, one with id 2 with 2.
    NqlResult (*defaultNotify)(ItemRef item, NotifierRef notifier);
    NqlResult (*setText)(ItemRef item, const char* text);
    // Sends a notification of `type` to the item and returns when its procedure has run. A
    // notification the plug-in sends carries no user input: its default handling changes nothing.
    NqlResult (*sendNotify)(ItemRef item, const char* type);
    NqlResult (*setTrackProc)(ItemRef item, ItemTrackProc proc);
    // The item's own handling of the pointer; answers 1 when it tracked.
    int32_t (*defaultTrack)(ItemRef item, TrackerRef tracker);
    DialogRef (*getDialog)(ItemRef item);
    // The entries of a popup list; a null reference for other items.
    ListRef (*getList)(ItemRef item);
    NqlResult (*show)(ItemRef item, int32_t visible);
    NqlResult (*enable)(ItemRef item, int32_t enabled);
    NqlResult (*setFont)(ItemRef item, int32_t font);
    NqlResult (*setUnits)(ItemRef item, int32_t units);
    NqlResult (*setPrecision)(ItemRef item, int32_t decimalPlaces);
    // Values of spin edits, check boxes and radio buttons. Once a spin edit has a range every
    // value set is kept within it; a value set before its range stays as it is until the range
    // arrives.
    int32_t (*getBooleanValue)(ItemRef item);
    NqlResult (*setBooleanValue)(ItemRef item, int32_t value);
    int32_t (*getIntValue)(ItemRef item);
    NqlResult (*setIntValue)(ItemRef item, int32_t value);
    float (*getRealValue)(ItemRef item);
    NqlResult (*setRealValue)(ItemRef item, float value);
    NqlResult (*setMinIntValue)(ItemRef item, int32_t value);
    NqlResult (*setMaxIntValue)(ItemRef item, int32_t value);
    NqlResult (*setMinRealValue)(ItemRef item, float value);
    NqlResult (*setMaxRealValue)(ItemRef item, float value);
};

// "ADM List Suite": the entries of a popup list.
struct ListSuite {
    // A new entry before position `index` (the count appends).
    NqlResult (*insertEntry)(ListRef list, int32_t index, EntryRef* entry);
    // Null references past the end, for an unknown identifier, or when nothing is selected.
    EntryRef (*indexEntry)(ListRef list, int32_t index);
    EntryRef (*findEntry)(ListRef list, int32_t id);
    EntryRef (*getSelectedEntry)(ListRef list);
    int32_t (*numberOfEntries)(ListRef list);
};

// "ADM Entry Suite"
struct EntrySuite {
    NqlResult (*setId)(EntryRef entry, int32_t id);
    int32_t (*getId)(EntryRef entry);
    // Selecting an entry of a popup list unselects the one selected before.
    NqlResult (*select)(EntryRef entry, int32_t selected);
    NqlResult (*setText)(EntryRef entry, const char* text);
};

// "ADM Tracker Suite": the pointer while an item tracks it. A null tracker names the tracking
// under way.
struct TrackerSuite {
    NqlResult (*getPoint)(TrackerRef tracker, int32_t* h, int32_t* v);
    uint32_t (*getModifiers)(TrackerRef tracker);
};

}  // extern "C"
