// Shows a failed message's result in the "Plug-in Error" dialog, with the message that string
// list 16050 pairs with the result's code.
#include <cmath>
#include <cstring>

#include "shell/error_texts.h"
#include "shell/pascal_string.h"
#include "shell/shell.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kErrorStringList = 16050;
constexpr int32_t kErrorDialogId = 16051;
constexpr int32_t kMessageItem = 2;
constexpr int32_t kCodeItem = 3;

bool isNumericCodeText(const char* text) {
    return text[0] == '-' || (text[0] >= '0' && text[0] <= '9');
}

// The result a code text of the list stands for: a number, or the first four characters.
NqlResult codeOfText(char* text) {
    if (isNumericCodeText(text)) {
        float value = 0.0f;
        sUser->pascalStringToReal(toPascalString(text), &value);
        const double truncated = value > 0 ? std::floor(value) : std::ceil(value);
        // The list's numbers are 16-bit host codes; the cast to 64 bits keeps any text defined.
        const auto wide = static_cast<int64_t>(std::fmax(std::fmin(truncated, 1e15), -1e15));
        return static_cast<int16_t>(static_cast<uint16_t>(wide & 0xFFFF));
    }
    return fourCharCodeOf(text);  // the buffer holds 256 bytes, so four are always there
}

// "-108" for host numbers, "!sel" for four-character codes.
void makeCodeText(NqlResult result, char* text) {
    const uint32_t upper = static_cast<uint32_t>(result) >> 16;
    if (upper == 0 || upper == 0xFFFF) {
        sUser->realToPascalString(static_cast<float>(result), 0,
                                  reinterpret_cast<unsigned char*>(text));
        toCString(reinterpret_cast<unsigned char*>(text));
        return;
    }
    const uint32_t code = static_cast<uint32_t>(result);
    text[0] = static_cast<char>(code >> 24);
    text[1] = static_cast<char>(code >> 16);
    text[2] = static_cast<char>(code >> 8);
    text[3] = static_cast<char>(code);
    text[4] = '\0';
}

NqlResult initErrorDialog(DialogRef dialog) {
    sItem->setNotifyProc(sDialog->getItem(dialog, kOkItemId), forwardToDefault);
    const auto* texts = static_cast<const ErrorTexts*>(sDialog->getUserData(dialog));
    if (texts == nullptr) return kHostFailureCode;  // nothing to show
    sItem->setText(sDialog->getItem(dialog, kMessageItem), texts->message);
    sItem->setText(sDialog->getItem(dialog, kCodeItem), texts->code);
    return kNoError;
}

}  // namespace

void reportError(HostMessage* message, NqlResult result) {
    if (result == kNoError || result == kStopCode) return;
    // The dialog is filled in through the item suite, which binds after the dialog suite.
    if (sDialogBasic == nullptr || sDialog == nullptr || sItem == nullptr) return;

    char codeText[256] = {};
    int32_t k = 1;
    sDialogBasic->getIndexString(message->pluginRef, kErrorStringList, k, codeText, 256);
    bool found = false;
    while (codeText[0] != '\0') {
        if (codeOfText(codeText) == result) {
            found = true;
            break;
        }
        k += 2;
        std::memset(codeText, 0, sizeof codeText);
        sDialogBasic->getIndexString(message->pluginRef, kErrorStringList, k, codeText, 256);
    }

    // Past the end of the list, entry k - 1 is the catch-all pair's message.
    ErrorTexts texts{};
    const int32_t messageEntry = found ? k + 1 : k - 1;
    if (sDialogBasic->getIndexString(message->pluginRef, kErrorStringList, messageEntry,
                                     texts.message, sizeof texts.message) != kNoError) {
        return;
    }
    makeCodeText(result, texts.code);
    showErrorDialog(message, &texts);
}

NqlResult showErrorDialog(HostMessage* message, ErrorTexts* texts) {
    if (sDialog == nullptr) return kNoError;
    int32_t itemHit = 0;
    sDialog->modal(message->pluginRef, "Error Dialog", kErrorDialogId, 0, initErrorDialog, texts,
                   &itemHit);
    return kNoError;
}

void forwardToDefault(ItemRef item, NotifierRef notifier) {
    sItem->defaultNotify(item, notifier);
}
