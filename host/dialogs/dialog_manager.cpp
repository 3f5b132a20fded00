#include "host/dialogs/dialog_manager.h"

#include "host/runtime/resources/dialog_template.h"

namespace nql::host {

namespace {

const char* itemTypeOf(res::ControlKind kind) {
    switch (kind) {
        case res::ControlKind::PushButton:
        case res::ControlKind::DefaultPushButton: return kPushButtonType;
        case res::ControlKind::StaticText: return kStaticTextType;
        case res::ControlKind::Frame: return kFrameType;
        case res::ControlKind::Icon: return kPictureStaticType;
        case res::ControlKind::CheckBox: return kCheckBoxType;
        case res::ControlKind::RadioButton: return kRadioButtonType;
        case res::ControlKind::Edit: return kTextEditType;
        case res::ControlKind::Other: break;
    }
    return kUserItemType;
}

}  // namespace

DialogManager::DialogManager(ResourceLookup resources) : resources_(std::move(resources)) {}

ItemRef DialogManager::addItem(Dialog& dialog, DialogItem item) {
    item.ref = ItemRef{nextId_++};
    item.dialog = dialog.ref;
    dialog.items.push_back(item.ref);
    items_.emplace(item.ref.id, std::move(item));
    return dialog.items.back();
}

NqlResult DialogManager::runModal(PluginRef plugin, const char* name, int32_t resourceId,
                                  DialogInitProc init, void* userData, int32_t* itemHit) {
    if (itemHit != nullptr) *itemHit = 0;
    const res::ResourceFile* resources = resources_(plugin);
    if (resources == nullptr) return kBadParameterCode;
    const res::Resource* resource =
        resources->find(res::kTypeDialog, static_cast<uint16_t>(resourceId));
    if (resource == nullptr) return kNotFoundCode;
    res::DialogTemplate layout;
    try {
        layout = res::parseDialogTemplate(resource->data);
    } catch (const res::ResourceError&) {
        return kNotFoundCode;
    }

    auto owned = std::make_unique<Dialog>();
    Dialog& dialog = *owned;
    dialog.ref = DialogRef{nextId_++};
    dialog.plugin = plugin;
    dialog.name = name != nullptr ? name : "";
    dialog.resourceId = resourceId;
    dialog.title = layout.title;
    dialog.width = layout.width;
    dialog.height = layout.height;
    dialog.userData = userData;
    dialogs_.emplace(dialog.ref.id, std::move(owned));
    for (const res::DialogControl& control : layout.controls) {
        DialogItem item;
        item.id = control.id;
        item.type = itemTypeOf(control.kind);
        item.bounds = {control.x, control.y, control.x + control.width, control.y + control.height};
        item.text = control.text;
        item.isDefault = control.kind == res::ControlKind::DefaultPushButton;
        addItem(dialog, std::move(item));
    }

    auto destroy = [&] {
        for (ItemRef item : dialog.items) items_.erase(item.id);
        dialogs_.erase(dialog.ref.id);
    };

    dialog.open = true;
    if (init != nullptr) {
        if (NqlResult code = init(dialog.ref)) {
            destroy();
            return code;
        }
    }
    ShownDialog shown = snapshot(dialog);
    (driver_ != nullptr ? driver_ : &defaultDriver_)->drive(*this, dialog);
    // A driver that leaves the dialog open has closed its window: that is a cancel.
    if (dialog.open) endModal(dialog, kCancelItemId);

    shown.closedBy = dialog.itemHit;
    if (itemHit != nullptr) *itemHit = dialog.itemHit;
    destroy();
    if (shownListener_) shownListener_(shown);
    return kNoError;
}

Dialog* DialogManager::dialog(DialogRef ref) {
    auto found = dialogs_.find(ref.id);
    return found == dialogs_.end() ? nullptr : found->second.get();
}

DialogItem* DialogManager::item(ItemRef ref) {
    auto found = items_.find(ref.id);
    return found == items_.end() ? nullptr : &found->second;
}

ItemRef DialogManager::itemById(DialogRef dialogRef, int32_t id) const {
    auto found = dialogs_.find(dialogRef.id);
    if (found == dialogs_.end()) return ItemRef{0};
    for (ItemRef ref : found->second->items) {
        if (items_.at(ref.id).id == id) return ref;
    }
    return ItemRef{0};
}

std::vector<DialogItem*> DialogManager::items(const Dialog& dialog) {
    std::vector<DialogItem*> result;
    for (ItemRef ref : dialog.items) result.push_back(&items_.at(ref.id));
    return result;
}

Notification& DialogManager::newNotification(std::string type, bool fromUser) {
    const NotifierRef ref{nextId_++};
    return notifications_[ref.id] = Notification{ref, std::move(type), fromUser};
}

void DialogManager::click(ItemRef ref) {
    DialogItem* target = item(ref);
    if (target == nullptr || !target->enabled) return;
    const NotifierRef notifier = newNotification("ADM Item Clicked", true).ref;
    if (target->notifyProc != nullptr) {
        target->notifyProc(ref, notifier);
    } else {
        defaultNotify(ref, notifier);
    }
    notifications_.erase(notifier.id);
}

NqlResult DialogManager::defaultNotify(ItemRef ref, NotifierRef) {
    DialogItem* target = item(ref);
    if (target == nullptr) return kStaleReferenceCode;
    Dialog* owner = dialog(target->dialog);
    if (owner == nullptr) return kStaleReferenceCode;
    if (target->type == kPushButtonType &&
        (target->id == kOkItemId || target->id == kCancelItemId)) {
        endModal(*owner, target->id);
    }
    return kNoError;
}

void DialogManager::endModal(Dialog& dialog, int32_t itemId) {
    if (!dialog.open) return;
    dialog.open = false;
    dialog.itemHit = itemId;
}

ShownDialog DialogManager::snapshot(const Dialog& dialog) {
    ShownDialog shown{dialog.name, dialog.resourceId, dialog.title, {}, 0};
    for (DialogItem* item : items(dialog)) {
        if (item->visible) shown.items.push_back({item->id, item->type, item->text});
    }
    return shown;
}

void HeadlessDriver::drive(DialogManager& manager, Dialog& dialog) {
    const int32_t wanted = cancel_ ? kCancelItemId : kOkItemId;
    ItemRef target{0};
    if (!cancel_) {
        for (DialogItem* item : manager.items(dialog)) {
            if (item->isDefault) target = item->ref;
        }
    }
    if (target.id == 0) target = manager.itemById(dialog.ref, wanted);
    // A dialog without such an item ends as the Enter or Escape key would end it. A click that
    // does not end the dialog leaves it to the dialog manager, which cancels it.
    if (target.id != 0) {
        manager.click(target);
    } else {
        manager.endModal(dialog, wanted);
    }
}

}  // namespace nql::host
