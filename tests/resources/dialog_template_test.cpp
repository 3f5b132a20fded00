// Dialog templates in both stored forms, the kinds derived from class and style, and faults.
#include <array>
#include <functional>
#include <variant>

#include "host/runtime/resources/dialog_template.h"
#include "tests/resources/resource_test_support.h"

namespace nql::res::test {
namespace {

// Serialises small dialog templates by hand and checks what parseDialogTemplate reads back or
// reports. A DialogSpec describes a template, control fills in its ControlSpecs, and build turns
// the whole into bytes in the classic or the extended layout, so one spec can exercise both forms.
// Tables drive the parameterised suites: kKindCases pairs class and style with the expected kind,
// and kDialogFaults holds recipes for damaged bytes. Faults come from cutting bytes off the end of
// a built template or announcing more controls than it holds, so they depend on build's exact
// field order and sizes.
constexpr uint32_t kPopup = 0x80000000;
// build writes the font block only when this bit is in the dialog style.
constexpr uint32_t kSetFont = 0x40;
// WS_CHILD and WS_VISIBLE together. The low 16 bits are clear, so a class-specific style can be
// OR-ed in without being disturbed.
constexpr uint32_t kChildVisible = 0x50000000;

// A name-or-ordinal field: absent, a number, or a string.
using Field = std::variant<std::monostate, uint16_t, std::string>;

void writeField(ByteWriter& out, const Field& field) {
    if (std::holds_alternative<std::monostate>(field)) {
        // One zero word stands for an absent field. ExtendedControlIdCut counts on it taking
        // exactly two bytes.
        out.u16(0);
    } else if (const auto* number = std::get_if<uint16_t>(&field)) {
        // The 0xFFFF word announces that an ordinal follows instead of characters: class 0x80
        // becomes the words 0xFFFF, 0x0080.
        out.u16(0xFFFF).u16(*number);
    } else {
        out.utf16(std::get<std::string>(field));
    }
}

struct ControlSpec {
    Field windowClass;
    uint32_t style = 0;
    // Held in 32 bits for both forms, though the classic form stores only the low 16.
    int32_t id = 0;
    Field text;
    // In the order x, y, width, height, as build writes them.
    std::array<int16_t, 4> rect{};
    std::vector<uint8_t> creationData;
};

ControlSpec control(Field windowClass, uint32_t style, int32_t id = 1,
                    Field text = std::string("text"), std::array<int16_t, 4> rect = {1, 2, 3, 4}) {
    ControlSpec c;
    c.windowClass = std::move(windowClass);
    c.style = style;
    c.id = id;
    c.text = std::move(text);
    c.rect = rect;
    return c;
}

struct DialogSpec {
    bool extended = false;
    // With the font bit set and no controls, the font name is the last thing in the template,
    // which FontNameUnterminated relies on.
    uint32_t style = kPopup | kSetFont;
    Field menu;
    Field windowClass;
    std::string title = "Title";
    std::string font = "MS Sans Serif";
    std::vector<ControlSpec> controls;
    std::optional<uint16_t> count;  // when it should differ from the controls given
};

// The order of the writes is the format itself. Nothing is validated, so a spec can describe a
// template that contradicts itself.
std::vector<uint8_t> build(const DialogSpec& d) {
    ByteWriter out;
    if (d.extended) {
        // In a classic template the second word is the high half of the style, so 0xFFFF there
        // tells the extended form apart. The zero before the style is the extended style.
        out.u16(1).u16(0xFFFF).u32(77).u32(0).u32(d.style);  // version, marker, help id
    } else {
        out.u32(d.style).u32(0);
    }
    // An explicit count wins over the real number, so a template can promise three controls and
    // hold two.
    out.u16(d.count.value_or(static_cast<uint16_t>(d.controls.size())));
    // Position and size are the same in every built template; ReadHeaderFontAndControls expects
    // these numbers.
    out.u16(10).u16(20).u16(185).u16(92);
    writeField(out, d.menu);
    writeField(out, d.windowClass);
    out.utf16(d.title);
    if (d.style & kSetFont) {
        out.u16(8);
        if (d.extended) out.u16(700).u8(1).u8(0xEE);  // weight, italic, character set
        out.utf16(d.font);
    }
    for (const auto& c : d.controls) {
        // Each control starts on a 4-byte boundary. Padding goes before a control and not after
        // it, so the last control ends the file and cut removes real field bytes.
        out.align(4);
        if (d.extended) {
            out.u32(99).u32(0).u32(c.style);  // help id, extended style, style
        } else {
            // The classic form puts the style first and the extended style second, the reverse of
            // the extended form.
            out.u32(c.style).u32(0);
        }
        for (int16_t v : c.rect) out.u16(static_cast<uint16_t>(v));
        if (d.extended) {
            out.u32(static_cast<uint32_t>(c.id));
        } else {
            // Only the low 16 bits survive here: -1 is stored as 0xFFFF, and 70000 would come back
            // as 4464.
            out.u16(static_cast<uint16_t>(c.id));
        }
        writeField(out, c.windowClass);
        writeField(out, c.text);
        // The size word is written even when there is no creation data, so a control without any
        // ends in a zero word.
        out.u16(static_cast<uint16_t>(c.creationData.size())).raw(c.creationData);
    }
    return out.bytes();
}

// className is the name the parser should report, not the one given: "button" is expected as
// "Button", ordinal 0x90 as "#144", and a custom class unchanged.
struct KindCase {
    const char* name;
    Field windowClass;
    uint32_t style;
    ControlKind kind;
    const char* className;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of its bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

// The same style means different things per class: 0xB is Other for a button but StaticText for a
// static. Static types need five bits, since masking 0x12 with 0xF would leave 2, a right-aligned
// text instead of a frame. Higher bits must be dropped: 0x103 is still 3, an icon, and 0x00018001
// is still 1, a default push button.
const KindCase kKindCases[] = {
    {"PushButton", uint16_t{0x80}, 0x0, ControlKind::PushButton, "Button"},
    {"DefaultPushButton", uint16_t{0x80}, 0x1, ControlKind::DefaultPushButton, "Button"},
    {"CheckBox", uint16_t{0x80}, 0x2, ControlKind::CheckBox, "Button"},
    {"AutoCheckBox", uint16_t{0x80}, 0x3, ControlKind::CheckBox, "Button"},
    {"ThreeState", uint16_t{0x80}, 0x5, ControlKind::CheckBox, "Button"},
    {"AutoThreeState", uint16_t{0x80}, 0x6, ControlKind::CheckBox, "Button"},
    {"RadioButton", uint16_t{0x80}, 0x4, ControlKind::RadioButton, "Button"},
    {"AutoRadioButton", uint16_t{0x80}, 0x9, ControlKind::RadioButton, "Button"},
    {"GroupBox", uint16_t{0x80}, 0x7, ControlKind::Frame, "Button"},
    {"OwnerDrawButton", uint16_t{0x80}, 0xB, ControlKind::Other, "Button"},
    // Higher style bits (tab stop, flat, multi-line) do not change the kind.
    {"DefaultPushButtonWithMoreBits", uint16_t{0x80}, 0x00018001, ControlKind::DefaultPushButton,
     "Button"},
    {"Edit", uint16_t{0x81}, 0x80, ControlKind::Edit, "Edit"},
    {"StaticLeft", uint16_t{0x82}, 0x0, ControlKind::StaticText, "Static"},
    {"StaticCenter", uint16_t{0x82}, 0x1, ControlKind::StaticText, "Static"},
    {"StaticRight", uint16_t{0x82}, 0x2, ControlKind::StaticText, "Static"},
    {"StaticSimple", uint16_t{0x82}, 0xB, ControlKind::StaticText, "Static"},
    {"StaticNoWrap", uint16_t{0x82}, 0xC, ControlKind::StaticText, "Static"},
    {"StaticIcon", uint16_t{0x82}, 0x3, ControlKind::Icon, "Static"},
    {"BlackFrame", uint16_t{0x82}, 0x7, ControlKind::Frame, "Static"},
    {"GrayFrame", uint16_t{0x82}, 0x8, ControlKind::Frame, "Static"},
    {"WhiteFrame", uint16_t{0x82}, 0x9, ControlKind::Frame, "Static"},
    {"EtchedFrame", uint16_t{0x82}, 0x12, ControlKind::Frame, "Static"},
    {"StaticBitmap", uint16_t{0x82}, 0xE, ControlKind::Other, "Static"},
    {"IconWithNotifyBit", uint16_t{0x82}, 0x103, ControlKind::Icon, "Static"},
    {"ListBox", uint16_t{0x83}, 0x0, ControlKind::Other, "ListBox"},
    {"ComboBox", uint16_t{0x85}, 0x0, ControlKind::Other, "ComboBox"},
    {"UnknownOrdinal", uint16_t{0x90}, 0x0, ControlKind::Other, "#144"},
    // Classes given by name are matched ignoring case, as the platform matches them.
    {"ButtonByName", std::string("button"), 0x1, ControlKind::DefaultPushButton, "Button"},
    {"StaticByName", std::string("STATIC"), 0x7, ControlKind::Frame, "Static"},
    {"EditByName", std::string("Edit"), 0x0, ControlKind::Edit, "Edit"},
    {"CustomClass", std::string("msctls_trackbar32"), 0x1, ControlKind::Other, "msctls_trackbar32"},
};

class ControlKinds : public testing::TestWithParam<KindCase> {};

TEST_P(ControlKinds, FollowClassAndStyle) {
    const KindCase& c = GetParam();
    for (bool extended : {false, true}) {
        DialogSpec spec;
        spec.extended = extended;
        spec.controls.push_back(control(c.windowClass, kChildVisible | c.style));
        DialogTemplate dialog = parseDialogTemplate(build(spec));
        // An assertion that stops the test, because the next lines index the first control.
        ASSERT_EQ(dialog.controls.size(), 1u);
        EXPECT_EQ(dialog.controls[0].kind, c.kind) << (extended ? "extended" : "classic");
        EXPECT_EQ(dialog.controls[0].className, c.className);
    }
}

// Row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Classes, ControlKinds, testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu is an ordinal and the class a string, so the parser has to step over both kinds of
// field to find the title.
DialogSpec twoControls(bool extended) {
    DialogSpec spec;
    spec.extended = extended;
    spec.menu = uint16_t{300};
    spec.windowClass = std::string("MyDialogClass");
    spec.title = "Plug-in Error";
    // An icon whose caption is the ordinal of its icon resource, with creation data to skip.
    spec.controls.push_back(
        control(uint16_t{0x82}, kChildVisible | 0x3, -1, uint16_t{16051}, {10, 10, 18, 20}));
    // Three bytes leave the next control at an odd offset, so reading "OK" correctly needs both
    // the data skipped and the position realigned.
    spec.controls[0].creationData = {1, 2, 3};
    spec.controls.push_back(
        control(uint16_t{0x80}, kChildVisible | 0x1, 1, std::string("OK"), {127, 65, 50, 14}));
    return spec;
}

// The parameter is the value for DialogSpec::extended.
class BothForms : public testing::TestWithParam<bool> {};

TEST_P(BothForms, ReadHeaderFontAndControls) {
    bool extended = GetParam();
    DialogTemplate dialog = parseDialogTemplate(build(twoControls(extended)));
    EXPECT_EQ(dialog.extended, extended);
    EXPECT_EQ(dialog.style, kPopup | kSetFont);
    EXPECT_EQ(dialog.title, "Plug-in Error");
    EXPECT_EQ(dialog.fontName, "MS Sans Serif");
    EXPECT_EQ(dialog.fontSize, 8);
    EXPECT_EQ(dialog.x, 10);
    EXPECT_EQ(dialog.y, 20);
    EXPECT_EQ(dialog.width, 185);
    EXPECT_EQ(dialog.height, 92);
    ASSERT_EQ(dialog.controls.size(), 2u);

    const DialogControl& icon = dialog.controls[0];
    // Stored as 0xFFFF in the classic form and 0xFFFFFFFF in the extended one; the classic value
    // has to be sign-extended to match.
    EXPECT_EQ(icon.id, -1);
    EXPECT_EQ(icon.kind, ControlKind::Icon);
    // A caption given as a number leaves the text empty and appears in textOrdinal alone.
    EXPECT_EQ(icon.text, "");
    EXPECT_EQ(icon.textOrdinal, 16051);
    EXPECT_EQ(icon.style, kChildVisible | 0x3);
    // The extra parentheses keep the commas inside the braces and template arguments from
    // splitting the macro's arguments.
    EXPECT_EQ((std::array{icon.x, icon.y, icon.width, icon.height}),
              (std::array<int16_t, 4>{10, 10, 18, 20}));

    const DialogControl& ok = dialog.controls[1];
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.kind, ControlKind::DefaultPushButton);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_EQ((std::array{ok.x, ok.y, ok.width, ok.height}),
              (std::array<int16_t, 4>{127, 65, 50, 14}));
}

// The spec still names a font, but build leaves it out. A parser that read one regardless would
// swallow control bytes, which the check on the second control's text would show.
TEST_P(BothForms, HaveNoFontWithoutTheFontStyle) {
    DialogSpec spec = twoControls(GetParam());
    spec.style = kPopup;
    DialogTemplate dialog = parseDialogTemplate(build(spec));
    EXPECT_EQ(dialog.fontName, "");
    EXPECT_EQ(dialog.fontSize, 0);
    ASSERT_EQ(dialog.controls.size(), 2u);
    EXPECT_EQ(dialog.controls[1].text, "OK");
}

INSTANTIATE_TEST_SUITE_P(Forms, BothForms, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Extended" : "Classic");
});

// 70000 does not fit in 16 bits, so a reader that kept the classic width would give 4464.
TEST(ExtendedForm, KeepsThirtyTwoBitIds) {
    DialogSpec spec;
    spec.extended = true;
    spec.controls.push_back(control(uint16_t{0x82}, kChildVisible, 70000));
    EXPECT_EQ(parseDialogTemplate(build(spec)).controls.at(0).id, 70000);
}

// make is a function so that the bytes are built when the test runs, not while the table is
// initialised.
struct DialogFault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message;
};

void PrintTo(const DialogFault& fault, std::ostream* out) {
    *out << fault.name;
}

// Works on its own copy. remove must not exceed the size, or the unsigned subtraction wraps round.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t remove) {
    bytes.resize(bytes.size() - remove);
    return bytes;
}

const DialogFault kDialogFaults[] = {
    {"Empty", [] { return std::vector<uint8_t>{}; }, "dialog template: header runs past the end"},
    {"TitleUnterminated",
     [] {
         DialogSpec spec;
         // Without the font bit and without controls the title comes last, so cutting two bytes
         // takes just its UTF-16 terminator.
         spec.style = kPopup;
         return cut(build(spec), 2);
     },
     "dialog template: title is not terminated"},
    {"FontNameUnterminated", [] { return cut(build(DialogSpec{}), 2); },
     "dialog template: font name is not terminated"},
    {"FewerControlsThanCounted",
     [] {
         DialogSpec spec = twoControls(false);
         // Controls are numbered from 0, so the missing third one is reported as control 2.
         spec.count = 3;
         return build(spec);
     },
     "dialog template: control 2 style runs past the end"},
    {"CreationDataPastTheEnd",
     [] {
         DialogSpec spec;
         spec.controls.push_back(control(uint16_t{0x82}, kChildVisible));
         spec.controls[0].creationData = {1, 2, 3, 4};
         // The size word still says 4 while one data byte remains, which gives the "4 bytes
         // needed, 1 left" in the message.
         return cut(build(spec), 3);
     },
     "dialog template: control 0 creation data runs past the end (4 bytes needed, 1 left)"},
    {"ExtendedControlIdCut",
     [] {
         DialogSpec spec;
         spec.extended = true;
         // Absent class and text take one word each, so the last eight bytes are three words and
         // the upper half of the 32-bit id.
         spec.controls.push_back(control(std::monostate{}, kChildVisible, 1, std::monostate{}));
         return cut(build(spec), 2 + 2 + 2 + 2);  // creation size, text, class, half the id
     },
     "dialog template: control 0 id runs past the end"},
};

class DialogFaults : public testing::TestWithParam<DialogFault> {};

TEST_P(DialogFaults, AreReportedWithWhatAndWhere) {
    // Built outside the lambda, so an exception from the recipe cannot pass for one from the
    // parser.
    auto bytes = GetParam().make();
    EXPECT_THAT([&] { parseDialogTemplate(bytes); }, throwsResourceError(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Faults, DialogFaults, testing::ValuesIn(kDialogFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::res::test
