// The dialog manager's objects: dialogs made from templates and the items in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/api/dialog_suites.h"

namespace nql::host {

struct ItemRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Item types the dialog manager knows by name.
inline constexpr const char* kPushButtonType = "ADM Text Push Button Type";
inline constexpr const char* kStaticTextType = "ADM Text Static Type";
inline constexpr const char* kFrameType = "ADM Frame Type";
inline constexpr const char* kPictureStaticType = "ADM Picture Static Type";
inline constexpr const char* kCheckBoxType = "ADM Text Check Box Type";
inline constexpr const char* kRadioButtonType = "ADM Text Radio Button Type";
inline constexpr const char* kTextEditType = "ADM Text Edit Type";
inline constexpr const char* kUserItemType = "ADM User Type";

struct DialogItem {
    ItemRef ref{};
    DialogRef dialog{};
    int32_t id = 0;
    std::string type;
    ItemRect bounds;
    std::string text;
    bool isDefault = false;  // the template's default push button
    bool visible = true;
    bool enabled = true;
    ItemNotifyProc notifyProc = nullptr;
};

struct Dialog {
    DialogRef ref{};
    PluginRef plugin{};
    std::string name;
    int32_t resourceId = 0;
    std::string title;
    int32_t width = 0, height = 0;
    void* userData = nullptr;
    std::vector<ItemRef> items;  // in creation order
    bool open = false;
    int32_t itemHit = 0;
};

// A notification the dialog manager hands to a notify procedure.
struct Notification {
    NotifierRef ref{};
    std::string type;         // "ADM User Changed Notifier" for the plug-in's own notifications
    bool fromUser = false;    // a person's action, which the default handling commits
};

// What a dialog showed, as drivers and the command line report it.
struct ShownItem {
    int32_t id = 0;
    std::string type;
    std::string text;
};
struct ShownDialog {
    std::string name;
    int32_t resourceId = 0;
    std::string title;
    std::vector<ShownItem> items;
    int32_t closedBy = 0;
};

}  // namespace nql::host
