// Dialog templates come in two forms: the classic one and the extended one, which starts with
// version 1 and the marker 0xFFFF and adds help ids, 32-bit control ids and font details. Both
// list the controls after the header, each aligned to 4 bytes.
#include "host/runtime/resources/dialog_template.h"

#include <array>

#include "host/runtime/resources/byte_reader.h"
#include "host/runtime/resources/resource_file.h"

namespace nql::res {
namespace {

constexpr uint16_t kExtendedVersion = 1;
constexpr uint16_t kOrdinalMarker = 0xFFFF;
constexpr uint32_t kStyleSetFont = 0x40;  // the header carries a font

// Predefined window classes, by ordinal from 0x0080 on.
constexpr uint16_t kFirstClassOrdinal = 0x0080;
constexpr std::array<const char*, 6> kClassNames = {"Button",  "Edit",      "Static",
                                                    "ListBox", "ScrollBar", "ComboBox"};
constexpr uint16_t kButtonClass = 0x0080;
constexpr uint16_t kEditClass = 0x0081;
constexpr uint16_t kStaticClass = 0x0082;

// Button styles: the low four bits select the kind of button.
constexpr uint32_t kButtonTypeMask = 0x0F;
enum : uint32_t {
    kPushButton = 0x0,
    kDefaultPushButton = 0x1,
    kCheckBox = 0x2,
    kAutoCheckBox = 0x3,
    kRadioButton = 0x4,
    kThreeState = 0x5,
    kAutoThreeState = 0x6,
    kGroupBox = 0x7,
    kAutoRadioButton = 0x9,
};

// Static styles: the low five bits select what the control shows.
constexpr uint32_t kStaticTypeMask = 0x1F;
enum : uint32_t {
    kStaticLeft = 0x00,
    kStaticCenter = 0x01,
    kStaticRight = 0x02,
    kStaticIcon = 0x03,
    kStaticBlackFrame = 0x07,
    kStaticGrayFrame = 0x08,
    kStaticWhiteFrame = 0x09,
    kStaticSimple = 0x0B,
    kStaticLeftNoWrap = 0x0C,
    kStaticEtchedFrame = 0x12,
};

struct NameOrOrdinal {
    std::string text;
    uint16_t ordinal = 0;
    bool isOrdinal = false;
};

// A field that is empty (0x0000), an ordinal (0xFFFF then the number) or a terminated string.
NameOrOrdinal readNameOrOrdinal(ByteReader& reader, const std::string& field) {
    uint16_t first = reader.u16(field);
    if (first == 0) return {};
    if (first == kOrdinalMarker) return {"", reader.u16(field), true};
    reader.seek(reader.offset() - 2, field);
    return {reader.utf16z(field), 0, false};
}

ControlKind buttonKind(uint32_t style) {
    switch (style & kButtonTypeMask) {
        case kPushButton:
            return ControlKind::PushButton;
        case kDefaultPushButton:
            return ControlKind::DefaultPushButton;
        case kCheckBox:
        case kAutoCheckBox:
        case kThreeState:
        case kAutoThreeState:
            return ControlKind::CheckBox;
        case kRadioButton:
        case kAutoRadioButton:
            return ControlKind::RadioButton;
        case kGroupBox:
            return ControlKind::Frame;
        default:
            return ControlKind::Other;
    }
}

ControlKind staticKind(uint32_t style) {
    switch (style & kStaticTypeMask) {
        case kStaticLeft:
        case kStaticCenter:
        case kStaticRight:
        case kStaticSimple:
        case kStaticLeftNoWrap:
            return ControlKind::StaticText;
        case kStaticIcon:
            return ControlKind::Icon;
        case kStaticBlackFrame:
        case kStaticGrayFrame:
        case kStaticWhiteFrame:
        case kStaticEtchedFrame:
            return ControlKind::Frame;
        default:
            return ControlKind::Other;
    }
}

// The predefined class a control belongs to, by ordinal or by name; 0 for any other class.
uint16_t classOrdinal(const NameOrOrdinal& windowClass) {
    if (windowClass.isOrdinal) return windowClass.ordinal;
    for (size_t i = 0; i < kClassNames.size(); ++i) {
        if (sameKey(windowClass.text, std::string(kClassNames[i]))) {
            return static_cast<uint16_t>(kFirstClassOrdinal + i);
        }
    }
    return 0;
}

void classify(DialogControl& control, const NameOrOrdinal& windowClass) {
    uint16_t ordinal = classOrdinal(windowClass);
    if (ordinal >= kFirstClassOrdinal && ordinal < kFirstClassOrdinal + kClassNames.size()) {
        control.className = kClassNames[ordinal - kFirstClassOrdinal];
    } else {
        control.className =
            windowClass.isOrdinal ? "#" + std::to_string(windowClass.ordinal) : windowClass.text;
    }
    switch (ordinal) {
        case kButtonClass:
            control.kind = buttonKind(control.style);
            break;
        case kEditClass:
            control.kind = ControlKind::Edit;
            break;
        case kStaticClass:
            control.kind = staticKind(control.style);
            break;
        default:
            control.kind = ControlKind::Other;
    }
}

DialogControl readControl(ByteReader& reader, bool extended, uint16_t index) {
    std::string name = "control " + std::to_string(index);
    DialogControl control;
    reader.align(4);
    if (extended) {
        reader.u32(name + " help id");
        reader.u32(name + " extended style");
        control.style = reader.u32(name + " style");
    } else {
        control.style = reader.u32(name + " style");
        reader.u32(name + " extended style");
    }
    control.x = reader.i16(name + " rectangle");
    control.y = reader.i16(name + " rectangle");
    control.width = reader.i16(name + " rectangle");
    control.height = reader.i16(name + " rectangle");
    // Classic ids are 16 bits; as signed values, 0xFFFF is the usual -1 of unnamed statics.
    control.id =
        extended ? static_cast<int32_t>(reader.u32(name + " id")) : reader.i16(name + " id");
    classify(control, readNameOrOrdinal(reader, name + " class"));
    NameOrOrdinal caption = readNameOrOrdinal(reader, name + " text");
    control.text = caption.text;
    control.textOrdinal = caption.ordinal;
    uint16_t creationData = reader.u16(name + " creation data size");
    reader.bytes(creationData, name + " creation data");
    return control;
}

}  // namespace

DialogTemplate parseDialogTemplate(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes, "dialog template");
    DialogTemplate dialog;
    uint16_t version = reader.u16("header");
    uint16_t marker = reader.u16("header");
    dialog.extended = version == kExtendedVersion && marker == kOrdinalMarker;
    if (dialog.extended) {
        reader.u32("help id");
        reader.u32("extended style");
        dialog.style = reader.u32("style");
    } else {
        reader.seek(0, "header");
        dialog.style = reader.u32("style");
        reader.u32("extended style");
    }
    uint16_t count = reader.u16("control count");
    dialog.x = reader.i16("rectangle");
    dialog.y = reader.i16("rectangle");
    dialog.width = reader.i16("rectangle");
    dialog.height = reader.i16("rectangle");
    readNameOrOrdinal(reader, "menu");
    readNameOrOrdinal(reader, "window class");
    dialog.title = reader.utf16z("title");
    if (dialog.style & kStyleSetFont) {
        dialog.fontSize = reader.u16("font size");
        if (dialog.extended) {
            reader.u16("font weight");
            reader.u8("font italic flag");
            reader.u8("font character set");
        }
        dialog.fontName = reader.utf16z("font name");
    }
    // Controls are appended only once read, so a huge count in a short template costs nothing.
    for (uint16_t index = 0; index < count; ++index) {
        dialog.controls.push_back(readControl(reader, dialog.extended, index));
    }
    return dialog;
}

}  // namespace nql::res
