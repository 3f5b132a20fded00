// "ADM Dialog Suite": modal dialogs and the items in them.
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/dialog_suites.h"

namespace nql::host {

namespace {

// Hands the whole run to the session's dialogs, including the init procedure and the user data
// that getUserData can later fetch. The unnamed integer is ignored. No pointer is tested at this
// level.
NqlResult modal(PluginRef plugin, const char* name, int32_t resourceId, int32_t,
                DialogInitProc init, void* userData, int32_t* itemHit) {
    return hostCall("ADM Dialog Suite.modal", [&](HostSession& session) {
        return session.dialogs().runModal(plugin, name, resourceId, init, userData, itemHit);
    });
}

// Null has two meanings here: the dialog is unknown, or it has no user data. The caller cannot
// tell them apart from the result.
void* getUserData(DialogRef dialog) {
    return hostValue<void*>("ADM Dialog Suite.getUserData", nullptr, [&](HostSession& session) {
        Dialog* found = session.dialogs().dialog(dialog);
        return found != nullptr ? found->userData : nullptr;
    });
}

// There is no result code to return, so a caller has just the reference to judge by.
ItemRef getItem(DialogRef dialog, int32_t itemId) {
    return hostValue("ADM Dialog Suite.getItem", ItemRef{0}, [&](HostSession& session) {
        return session.dialogs().itemById(dialog, itemId);
    });
}

// notify may be null as far as this function is concerned, since it is passed on untested; type
// name, bounds and item are required. The unnamed integer is ignored.
NqlResult createItem(DialogRef dialog, int32_t itemId, const char* typeName,
                     const DialogRect* bounds, ItemNotifyProc notify, int32_t, ItemRef* item) {
    return hostCall("ADM Dialog Suite.createItem", [&](HostSession& session) {
        if (typeName == nullptr || bounds == nullptr || item == nullptr) return kBadParameterCode;
        return session.dialogs().createItem(dialog, itemId, typeName, *bounds, notify, item);
    });
}

// A null pointer is reported ahead of a stale dialog, and bounds is written only once the dialog
// has been found.
NqlResult getBoundsRect(DialogRef dialog, DialogRect* bounds) {
    return hostCall("ADM Dialog Suite.getBoundsRect", [&](HostSession& session) {
        if (bounds == nullptr) return kBadParameterCode;
        Dialog* found = session.dialogs().dialog(dialog);
        if (found == nullptr) return kStaleReferenceCode;
        *bounds = found->bounds;
        return kNoError;
    });
}

// Replaces position and size together. Edges may coincide, so an empty rectangle passes, but one
// with right below left or bottom below top is refused and the old bounds stay.
NqlResult setBoundsRect(DialogRef dialog, const DialogRect* bounds) {
    return hostCall("ADM Dialog Suite.setBoundsRect", [&](HostSession& session) {
        if (bounds == nullptr || bounds->right < bounds->left || bounds->bottom < bounds->top) {
            return kBadParameterCode;
        }
        Dialog* found = session.dialogs().dialog(dialog);
        if (found == nullptr) return kStaleReferenceCode;
        found->bounds = *bounds;
        return kNoError;
    });
}

// Changes the size while the top left corner stays put. With left 10 and width 200, right becomes
// 210. Zero is allowed; a negative size would put the edges in the wrong order, which
// setBoundsRect also refuses.
NqlResult setSize(DialogRef dialog, int32_t width, int32_t height) {
    return hostCall("ADM Dialog Suite.setSize", [&](HostSession& session) {
        if (width < 0 || height < 0) return kBadParameterCode;
        Dialog* found = session.dialogs().dialog(dialog);
        if (found == nullptr) return kStaleReferenceCode;
        found->bounds.right = found->bounds.left + width;
        found->bounds.bottom = found->bounds.top + height;
        return kNoError;
    });
}

// Registered by address, so the record must outlive the registry's use of it, as a namespace-scope
// constant does.
const DialogSuite kRecord{
    .modal = modal,
    .getUserData = getUserData,
    .getItem = getItem,
    .createItem = createItem,
    .getBoundsRect = getBoundsRect,
    .setBoundsRect = setBoundsRect,
    .setSize = setSize,
};

}  // namespace

void addDialogSuite(SuiteRegistry& registry) {
    registry.add(kDialogSuiteId, &kRecord);
}

}  // namespace nql::host
