/*
 * Opens modal dialogs from a plug-in's dialog resource, lets a driver act on them and keeps the
 * registers that turn references into dialogs, items, lists and popup entries. runModal()
 * registers the dialog and its items, runs the initialisation and then the driver, and unregisters
 * everything on the way out. An action such as click() or choose() becomes a notification: its
 * input is stored under a new notifier, the item's procedure runs, and the item changes only when
 * defaultNotify() is called with that notifier. Dialogs, items, lists, entries, notifiers and
 * trackers all draw their ids from nextId_, so no two share one; a reference with id 0 stands for
 * nothing found.
 */
#include "host/dialogs/dialog_manager.h"

#include <algorithm>

#include "host/runtime/resources/dialog_template.h"

namespace nql::host {

namespace {

// Both kinds of push button become one type; which of them is the default is kept in the item's
// isDefault. A control of no known kind becomes a user item.
const char* itemTypeOf(res::ControlKind kind) {
    switch (kind) {
        case res::ControlKind::PushButton:
        case res::ControlKind::DefaultPushButton:
            return kPushButtonType;
        case res::ControlKind::StaticText:
            return kStaticTextType;
        case res::ControlKind::Frame:
            return kFrameType;
        case res::ControlKind::Icon:
            return kPictureStaticType;
        case res::ControlKind::CheckBox:
            return kCheckBoxType;
        case res::ControlKind::RadioButton:
            return kRadioButtonType;
        case res::ControlKind::Edit:
            return kTextEditType;
        case res::ControlKind::Other:
            break;
    }
    return kUserItemType;
}

// Where a dialog opens before the plug-in places it.
constexpr int32_t kDefaultLeft = 100;
constexpr int32_t kDefaultTop = 100;

}  // namespace

DialogManager::DialogManager(ResourceLookup resources) : resources_(std::move(resources)) {}

// Registers an item under a new reference, at the end of the dialog's order. Both templates and
// createItem() pass through here, so groups, lists and ids are set up alike.
ItemRef DialogManager::addItem(Dialog& dialog, DialogItem item) {
    item.ref = ItemRef{nextId_++};
    item.dialog = dialog.ref;
    // Radio buttons that directly follow one another form a group, and any other item in between
    // starts a new one: radio, radio, check box, radio makes two groups, of two and of one. The
    // order of creation therefore matters.
    if (item.type == kRadioButtonType) {
        const DialogItem* previous =
            dialog.items.empty() ? nullptr : &items_.at(dialog.items.back().id);
        item.radioGroup = previous != nullptr && previous->type == kRadioButtonType
                              ? previous->radioGroup
                              : static_cast<int32_t>(nextId_++);
    }
    if (item.type == kPopupListType) {
        // The list has a reference of its own, mapped back to its item for the calls that are
        // given only the list.
        item.list = ListRef{nextId_++};
        listItems_[item.list.id] = item.ref;
    }
    dialog.items.push_back(item.ref);
    // When ids repeat, the first item keeps the id and itemById() finds that one; later ones can
    // be reached only by reference.
    dialog.firstWithId.try_emplace(item.id, item.ref);
    items_.emplace(item.ref.id, std::move(item));
    // The reference is read from the dialog, because `item` was moved from in the line above.
    return dialog.items.back();
}

// Returns an error code if the resource cannot be used or the initialisation refuses, and kNoError
// once the dialog has run, even when it was cancelled or its driver failed. The caller tells these
// apart by `itemHit`, which stays 0 when an error is returned.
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
        // A template that cannot be parsed is reported just like one that is not there. Nothing
        // has been registered yet, so there is nothing to undo.
        layout = res::parseDialogTemplate(resource->data);
    } catch (const res::ResourceError&) {
        return kNotFoundCode;
    }

    // Held by pointer, so `dialog` still refers to the same object after the pointer moves into
    // dialogs_ and while further dialogs are added.
    auto owned = std::make_unique<Dialog>();
    Dialog& dialog = *owned;
    dialog.ref = DialogRef{nextId_++};
    dialog.plugin = plugin;
    dialog.name = name != nullptr ? name : "";
    dialog.resourceId = resourceId;
    dialog.title = layout.title;
    // A template at x 20 with width 200 opens from 120 to 320. The items below get no such offset,
    // as their bounds are relative to the dialog.
    dialog.bounds = {kDefaultLeft + layout.x, kDefaultTop + layout.y,
                     kDefaultLeft + layout.x + layout.width,
                     kDefaultTop + layout.y + layout.height};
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

    // However the dialog ends (refused by its initialisation, closed, or its driver failing),
    // it is unregistered with its items.
    struct Unregister {
        DialogManager& manager;
        Dialog& dialog;
        ~Unregister() {
            // The list and entry records go before the item, since their ids are read from it. The
            // dialog goes last, because erasing it destroys the object that this loop and the line
            // after it still read.
            for (ItemRef ref : dialog.items) {
                const DialogItem& item = manager.items_.at(ref.id);
                manager.listItems_.erase(item.list.id);
                for (const PopupEntry& entry : item.entries)
                    manager.entryItems_.erase(entry.ref.id);
                manager.items_.erase(ref.id);
            }
            std::erase(manager.openDialogs_, dialog.ref);
            manager.dialogs_.erase(dialog.ref.id);
        }
    } unregister{*this, dialog};

    // Open and on the stack before the initialisation runs, so that procedure can already find the
    // dialog as the active one, and can end it.
    dialog.open = true;
    openDialogs_.push_back(dialog.ref);
    if (init != nullptr) {
        // Any code but zero stops here: no driver runs and the listener is not told.
        if (NqlResult code = init(dialog.ref)) return code;
    }
    // Taken after the initialisation and before the driver, so it records the dialog as it first
    // appeared, whatever the driver changes later.
    ShownDialog shown = snapshot(dialog);
    driverFailure_.reset();
    // The initialisation may have ended the dialog already, and then there is nothing to drive.
    if (dialog.open) {
        // A driver that fails is a person who walked away: the dialog is cancelled, so the
        // plug-in takes back its preview, and the failure is kept for whoever runs the driver.
        try {
            (driver_ != nullptr ? driver_ : &defaultDriver_)->drive(*this, dialog);
        } catch (const std::exception& error) {
            driverFailure_ = error.what();
        } catch (...) {
            driverFailure_ = "the dialog's driver failed";
        }
    }
    // A driver that leaves the dialog open has closed its window: that is a cancel.
    if (dialog.open) endModal(dialog, kCancelItemId);

    // By now endModal() has set itemHit on each path that leads here. The listener below still
    // finds the dialog registered, though closed, since unregistering waits for the return.
    shown.closedBy = dialog.itemHit;
    if (itemHit != nullptr) *itemHit = dialog.itemHit;
    if (shownListener_) shownListener_(shown);
    return kNoError;
}

// Null for a reference that is unknown or whose dialog has been unregistered.
Dialog* DialogManager::dialog(DialogRef ref) {
    auto found = dialogs_.find(ref.id);
    return found == dialogs_.end() ? nullptr : found->second.get();
}

// The dialog opened last, so one that was opened from within another comes first until it ends.
Dialog* DialogManager::activeDialog() {
    return openDialogs_.empty() ? nullptr : dialog(openDialogs_.back());
}

DialogItem* DialogManager::item(ItemRef ref) {
    auto found = items_.find(ref.id);
    return found == items_.end() ? nullptr : &found->second;
}

// An unknown dialog and an unknown id give the same answer, a reference with id 0.
ItemRef DialogManager::itemById(DialogRef dialogRef, int32_t id) const {
    auto found = dialogs_.find(dialogRef.id);
    if (found == dialogs_.end()) return ItemRef{0};
    auto item = found->second->firstWithId.find(id);
    return item == found->second->firstWithId.end() ? ItemRef{0} : item->second;
}

// In order of creation. The pointers lead to the manager's own items, so they end with the dialog.
std::vector<DialogItem*> DialogManager::items(const Dialog& dialog) {
    std::vector<DialogItem*> result;
    for (ItemRef ref : dialog.items) result.push_back(&items_.at(ref.id));
    return result;
}

// The type is checked before anything is registered, so a refused call leaves the dialog as it
// was. `made` is written only on success and must not be null. Without a `notify` procedure the
// item gets the default handling.
NqlResult DialogManager::createItem(DialogRef dialogRef, int32_t id, const std::string& type,
                                    const DialogRect& bounds, ItemNotifyProc notify,
                                    ItemRef* made) {
    Dialog* owner = dialog(dialogRef);
    if (owner == nullptr) return kStaleReferenceCode;
    if (!isKnownItemType(type)) return kBadParameterCode;
    DialogItem item;
    item.id = id;
    item.type = type;
    item.bounds = bounds;
    item.notifyProc = notify;
    *made = addItem(*owner, std::move(item));
    return kNoError;
}

ItemRef DialogManager::itemOfList(ListRef list) const {
    auto found = listItems_.find(list.id);
    return found == listItems_.end() ? ItemRef{0} : found->second;
}

// Looks up the popup first and then searches its entries in turn. `found` may be null; if set, it
// points into the popup's entry list, and inserting another entry can make that pointer invalid.
DialogItem* DialogManager::itemOfEntry(EntryRef entry, PopupEntry** found) {
    auto owner = entryItems_.find(entry.id);
    if (owner == entryItems_.end()) return nullptr;
    DialogItem* popup = item(owner->second);
    if (popup == nullptr) return nullptr;
    for (PopupEntry& candidate : popup->entries) {
        if (candidate.ref == entry) {
            if (found != nullptr) *found = &candidate;
            return popup;
        }
    }
    return nullptr;
}

// An index equal to the number of entries appends. The new entry starts with id 0 and no text.
// With the third of three entries selected (index 2), inserting at 1 moves the selection to 3,
// while inserting at 3 leaves it at 2.
NqlResult DialogManager::insertEntry(ListRef list, int32_t index, EntryRef* made) {
    DialogItem* popup = item(itemOfList(list));
    if (popup == nullptr) return kStaleReferenceCode;
    if (index < 0 || static_cast<size_t>(index) > popup->entries.size()) return kBadParameterCode;
    PopupEntry entry{EntryRef{nextId_++}, 0, ""};
    entryItems_[entry.ref.id] = popup->ref;
    popup->entries.insert(popup->entries.begin() + index, entry);
    // The selection follows its entry.
    if (popup->selected && *popup->selected >= static_cast<size_t>(index)) ++*popup->selected;
    *made = entry.ref;
    return kNoError;
}

// A tracker with id 0 asks for the innermost tracking under way. The result is null when nothing
// is being tracked, and otherwise lasts only until track() removes it.
const Tracking* DialogManager::tracking(TrackerRef tracker) const {
    if (trackings_.empty()) return nullptr;
    if (tracker.id == 0) return &trackings_.back();
    for (const Tracking& candidate : trackings_) {
        if (candidate.ref == tracker) return &candidate;
    }
    return nullptr;
}

// Applies the user's input to the item. A plug-in's procedure calls this when it accepts the
// action; if it does not, the item keeps its old value or the dialog stays open.
NqlResult DialogManager::defaultNotify(ItemRef ref, NotifierRef notifier) {
    DialogItem* target = item(ref);
    if (target == nullptr) return kStaleReferenceCode;
    Dialog* owner = dialog(target->dialog);
    if (owner == nullptr) return kStaleReferenceCode;
    auto found = notifications_.find(notifier.id);
    // A notifier exists only while its procedure runs. One that is gone, or that came from
    // sendNotify(), changes nothing and still counts as success.
    if (found == notifications_.end() || !found->second.fromUser) return kNoError;
    const ActionInput& input = found->second.input;

    // Only the buttons with the OK and Cancel ids end the dialog; other push buttons have no
    // default effect.
    if (target->type == kPushButtonType &&
        (target->id == kOkItemId || target->id == kCancelItemId)) {
        endModal(*owner, target->id);
    } else if (target->type == kCheckBoxType) {
        if (const bool* state = std::get_if<bool>(&input)) target->state = *state;
    } else if (target->type == kRadioButtonType) {
        if (const bool* state = std::get_if<bool>(&input); state != nullptr && *state) {
            // The whole group is cleared first, this button included, so it has to be set after
            // the loop. An input of false is ignored, so a group cannot be switched off this way.
            for (DialogItem* other : items(*owner)) {
                if (other->type == kRadioButtonType && other->radioGroup == target->radioGroup) {
                    other->state = false;
                }
            }
            target->state = true;
        }
    } else if (target->type == kPopupListType) {
        // An index past the last entry is ignored and the selection stays.
        if (const size_t* entry = std::get_if<size_t>(&input);
            entry && *entry < target->entries.size()) {
            target->selected = *entry;
        }
    } else if (target->type == kSpinEditType) {
        if (const double* number = std::get_if<double>(&input)) target->number.set(*number);
    }
    return kNoError;
}

// The item is not changed beforehand, so a procedure sees the old value until it calls
// defaultNotify(). Without a procedure the default handling runs at once.
void DialogManager::notify(ItemRef ref, ActionInput input) {
    DialogItem* target = item(ref);
    if (target == nullptr) return;
    const NotifierRef notifier{nextId_++};
    notifications_[notifier.id] = Notification{notifier, "ADM Item Changed", true, input};
    if (target->notifyProc != nullptr) {
        target->notifyProc(ref, notifier);
    } else {
        defaultNotify(ref, notifier);
    }
    // Removed by id, because the procedure may itself have caused further notifications in the
    // meantime.
    notifications_.erase(notifier.id);
}

NqlResult DialogManager::sendNotify(ItemRef ref, const std::string& type) {
    DialogItem* target = item(ref);
    if (target == nullptr) return kStaleReferenceCode;
    const NotifierRef notifier{nextId_++};
    // Marked as not from the user and without input: the procedure runs, but defaultNotify()
    // leaves the item alone.
    notifications_[notifier.id] = Notification{notifier, type, false, {}};
    if (target->notifyProc != nullptr) {
        target->notifyProc(ref, notifier);
    } else {
        defaultNotify(ref, notifier);
    }
    notifications_.erase(notifier.id);
    return kNoError;
}

int32_t DialogManager::defaultTrack(ItemRef ref, TrackerRef) {
    return item(ref) != nullptr ? 1 : 0;
}

// A check box is sent the opposite of its present state and a radio button is always sent true.
// Other kinds get no value, so the default handling of a click leaves a popup's selection and a
// number as they are.
void DialogManager::click(ItemRef ref) {
    const DialogItem* target = item(ref);
    if (target == nullptr) return;
    if (target->type == kCheckBoxType) {
        notify(ref, !target->state);
    } else if (target->type == kRadioButtonType) {
        notify(ref, true);
    } else {
        notify(ref, std::monostate{});
    }
}

// Gives the state outright, where click() would toggle a check box: sending true twice leaves it
// on.
void DialogManager::setState(ItemRef ref, bool on) {
    notify(ref, on);
}

// `entry` is the position in the popup, counted from 0, not the entry's id.
void DialogManager::choose(ItemRef ref, size_t entry) {
    notify(ref, entry);
}

void DialogManager::type(ItemRef ref, double number) {
    notify(ref, number);
}

// The point can be looked up only while the procedure runs. Trackings are stacked, and a nested
// call removes its own before it returns, so the last one here is the one added above.
void DialogManager::track(ItemRef ref, int32_t h, int32_t v, uint32_t modifiers) {
    DialogItem* target = item(ref);
    if (target == nullptr) return;
    const Tracking tracking{TrackerRef{nextId_++}, h, v, modifiers};
    trackings_.push_back(tracking);
    if (target->trackProc != nullptr) {
        target->trackProc(ref, tracking.ref);
    } else {
        defaultTrack(ref, tracking.ref);
    }
    trackings_.pop_back();
}

// Goes through the OK item, so the plug-in's procedure can refuse and leave the dialog open.
// Callers cannot take it for granted that the dialog has ended.
void DialogManager::accept(Dialog& dialog) {
    const ItemRef ok = itemById(dialog.ref, kOkItemId);
    if (ok.id != 0) {
        click(ok);
    } else {
        endModal(dialog, kOkItemId);  // no OK item: the Enter key ends the dialog itself
    }
}

// Clicks the Cancel item where there is one, so the plug-in's own handling of it runs.
void DialogManager::cancel(Dialog& dialog) {
    const ItemRef cancelItem = itemById(dialog.ref, kCancelItemId);
    if (cancelItem.id != 0) {
        click(cancelItem);
    } else {
        endModal(dialog, kCancelItemId);
    }
}

// Only the first call counts, so a later one cannot replace the item that closed the dialog. It
// just marks the end: no procedure is called, and runModal() goes on once the driver returns.
void DialogManager::endModal(Dialog& dialog, int32_t itemId) {
    if (!dialog.open) return;
    dialog.open = false;
    dialog.itemHit = itemId;
}

// Hidden items are left out. The closing item is 0 here, and runModal() fills it in at the end.
ShownDialog DialogManager::snapshot(const Dialog& dialog) {
    ShownDialog shown{dialog.name, dialog.resourceId, dialog.title, {}, 0};
    for (DialogItem* item : items(dialog)) {
        if (item->visible) shown.items.push_back({item->id, item->type, item->text});
    }
    return shown;
}

// Acts once and does not look at the outcome. If the plug-in keeps the dialog open after that,
// runModal() ends it as a cancel.
void HeadlessDriver::drive(DialogManager& manager, Dialog& dialog) {
    if (cancel_) {
        manager.cancel(dialog);
    } else {
        manager.accept(dialog);
    }
}

}  // namespace nql::host
