// "ADM Basic Suite": the plug-in's string lists and the host's error alert.
#include <algorithm>
#include <cstring>

#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/dialog_suites.h"

namespace nql::host {

namespace {

// Looks up one text of a list in the plug-in's own resources, where the entry's id is listId plus
// index. A missing text is no error: the caller gets an empty string and kNoError.
NqlResult getIndexString(PluginRef plugin, int32_t listId, int32_t index, char* buffer,
                         int32_t bufferSize) {
    return hostCall("ADM Basic Suite.getIndexString", [&](HostSession& session) {
        PluginRecord* record = session.plugin(plugin);
        if (record == nullptr || !record->library || buffer == nullptr || bufferSize < 1) {
            return kBadParameterCode;
        }
        // Terminating the buffer first makes both early returns below leave a valid empty string.
        buffer[0] = '\0';
        // The sum is taken in 64 bits so that it cannot overflow. The limit matters because of the
        // 16-bit cast below: list 65535 with index 1 gives 65536, which would wrap to id 0.
        const int64_t id = int64_t{listId} + index;
        if (index < 0 || id < 0 || id > 0xFFFF) return kNoError;  // outside any list: empty
        const auto text = record->library->resources().string(static_cast<uint16_t>(id));
        if (!text) return kNoError;
        // One byte is kept back for the terminator. With a buffer of 8 and a text of 10 bytes, 7
        // bytes are copied and the rest is cut off without an error.
        const size_t length = std::min(text->size(), static_cast<size_t>(bufferSize - 1));
        std::memcpy(buffer, text->data(), length);
        buffer[length] = '\0';
        return kNoError;
    });
}

// The signature returns nothing, so the code from hostCall is dropped. A null text still raises an
// alert, with an empty message.
void errorAlert(const char* text) {
    hostCall("ADM Basic Suite.errorAlert", [&](HostSession& session) {
        session.showAlert(text != nullptr ? text : "");
        return kNoError;
    });
}

const DialogBasicSuite kRecord{
    .getIndexString = getIndexString,
    .errorAlert = errorAlert,
};

}  // namespace

void addDialogBasicSuite(SuiteRegistry& registry) {
    registry.add(kDialogBasicSuiteId, &kRecord);
}

}  // namespace nql::host
