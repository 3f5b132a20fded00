// The dialog manager's objects: dialogs made from templates, the items in them, popup entries
// and the notifications that procedures receive.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/api/dialog_suites.h"

namespace nql::host {

using ItemRect = DialogRect;

// Item types made from templates (run-time items use the names of the dialog contract).
inline constexpr const char* kPushButtonType = kTextPushButtonType;
inline constexpr const char* kStaticTextType = kTextStaticType;
inline constexpr const char* kFrameType = "ADM Frame Type";
inline constexpr const char* kPictureStaticType = "ADM Picture Static Type";
inline constexpr const char* kCheckBoxType = kTextCheckBoxType;
inline constexpr const char* kRadioButtonType = kTextRadioButtonType;
inline constexpr const char* kTextEditType = "ADM Text Edit Type";
inline constexpr const char* kUserItemType = "ADM User Type";

bool isKnownItemType(const std::string& type);

// The number of a spin edit: kept within its range once it has one. A value set before the
// range stays as it was set until the range arrives, then it is clamped.
struct SpinValue {
    double value = 0;
    std::optional<double> minimum, maximum;

    void set(double v);
    void setMinimum(double v);
    void setMaximum(double v);
};

struct PopupEntry {
    EntryRef ref{};
    int32_t id = 0;
    std::string text;
};

struct DialogItem {
    ItemRef ref{};
    DialogRef dialog{};
    int32_t id = 0;
    std::string type;
    ItemRect bounds{};
    std::string text;
    bool isDefault = false;  // the template's default push button
    bool visible = true;
    bool enabled = true;
    int32_t font = kDefaultFont;
    int32_t units = 0;
    int32_t precision = -1;           // decimal places; -1 until set
    SpinValue number;                 // spin edits
    bool state = false;               // check boxes and radio buttons
    int32_t radioGroup = 0;           // radio buttons made one after another form a group
    std::vector<PopupEntry> entries;  // popup lists
    std::optional<size_t> selected;   // the selected entry of a popup list
    ListRef list{};
    ItemNotifyProc notifyProc = nullptr;
    ItemTrackProc trackProc = nullptr;
};

struct Dialog {
    DialogRef ref{};
    PluginRef plugin{};
    std::string name;
    int32_t resourceId = 0;
    std::string title;
    DialogRect bounds{};  // where the dialog is, in screen units
    void* userData = nullptr;
    std::vector<ItemRef> items;              // in creation order
    std::map<int32_t, ItemRef> firstWithId;  // look-up by id finds the first made
    bool open = false;
    int32_t itemHit = 0;
};

// What a person's action carries into the default handling: a check box's new state, the
// index of the chosen popup entry, a typed number. The plug-in's own notifications carry none.
using ActionInput = std::variant<std::monostate, bool, size_t, double>;

struct Notification {
    NotifierRef ref{};
    std::string type;
    bool fromUser = false;  // a person's action, whose input the default handling commits
    ActionInput input;
};

// The pointer while an item tracks it.
struct Tracking {
    TrackerRef ref{};
    int32_t h = 0, v = 0;  // view point
    uint32_t modifiers = 0;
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
