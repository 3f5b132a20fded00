// Dialog templates (resource type 5, DIALOG and DIALOGEX forms), as the dialog manager reads them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nql::res {

// One control of a template. `kind` is derived from the window class and style so the dialog
// manager does not need to know the platform's style bits.
enum class ControlKind {
    PushButton,
    DefaultPushButton,
    StaticText,
    Frame,
    Icon,
    CheckBox,
    RadioButton,
    Edit,
    Other
};

struct DialogControl {
    int32_t id = 0;
    ControlKind kind = ControlKind::Other;
    std::string className;     // "Button", "Static", "Edit", ... or the class name as stored
    std::string text;          // caption (empty for an ordinal caption)
    uint16_t textOrdinal = 0;  // the resource id when the caption is an ordinal (an icon's)
    int16_t x = 0, y = 0, width = 0, height = 0;  // dialog units
    uint32_t style = 0;
};

struct DialogTemplate {
    std::string title;
    std::string fontName;
    uint16_t fontSize = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;  // dialog units, as stored
    uint32_t style = 0;
    bool extended = false;  // stored in the extended (DIALOGEX) form
    std::vector<DialogControl> controls;
};

// Throws ResourceError when truncated or malformed.
DialogTemplate parseDialogTemplate(std::span<const uint8_t> bytes);

}  // namespace nql::res
