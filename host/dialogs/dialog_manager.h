// Runs modal dialogs: builds them from the plug-in's dialog templates, calls the plug-in's
// initialisation, then hands them to a driver that plays the user until an item ends them.
//
// Driver actions (click, choose, type, track, accept, cancel) work on any item, shown or hidden,
// enabled or not: the disabled state is what a person would see, and the dialog's OK item in
// particular stays operable when disabled, since result 1 is the only way a filter keeps its
// work.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_driver.h"
#include "host/dialogs/dialog_model.h"
#include "host/runtime/resources/resource_file.h"

namespace nql::host {

class DialogManager {
  public:
    using ResourceLookup = std::function<const res::ResourceFile*(PluginRef)>;
    using ShownListener = std::function<void(const ShownDialog&)>;

    explicit DialogManager(ResourceLookup resources);

    void setDriver(DialogDriver* driver) { driver_ = driver; }
    void setShownListener(ShownListener listener) { shownListener_ = std::move(listener); }

    NqlResult runModal(PluginRef plugin, const char* name, int32_t resourceId, DialogInitProc init,
                       void* userData, int32_t* itemHit);

    Dialog* dialog(DialogRef ref);
    DialogItem* item(ItemRef ref);
    ItemRef itemById(DialogRef dialog, int32_t id) const;
    std::vector<DialogItem*> items(const Dialog& dialog);
    // The dialog open innermost, or null.
    Dialog* activeDialog();

    // Operations of the dialog and item suites.
    NqlResult createItem(DialogRef dialog, int32_t id, const std::string& type,
                         const DialogRect& bounds, ItemNotifyProc notify, ItemRef* made);
    NqlResult defaultNotify(ItemRef item, NotifierRef notifier);
    NqlResult sendNotify(ItemRef item, const std::string& type);
    int32_t defaultTrack(ItemRef item, TrackerRef tracker);
    ItemRef itemOfList(ListRef list) const;
    DialogItem* itemOfEntry(EntryRef entry, PopupEntry** found);
    NqlResult insertEntry(ListRef list, int32_t index, EntryRef* made);
    const Tracking* tracking(TrackerRef tracker) const;

    // A person's actions.
    void click(ItemRef item);                 // push, check, radio and picture buttons
    void setState(ItemRef item, bool on);     // a check box or radio button to a state
    void choose(ItemRef item, size_t entry);  // a popup entry by its position
    void type(ItemRef item, double number);   // a number typed into a spin edit
    void track(ItemRef item, int32_t h, int32_t v, uint32_t modifiers);
    void accept(Dialog& dialog);  // the Enter key: the OK item, as if clicked
    void cancel(Dialog& dialog);  // the Escape key
    void endModal(Dialog& dialog, int32_t itemId);

    ShownDialog snapshot(const Dialog& dialog);

    // Why the last modal dialog's driver failed, if it did (the dialog was then cancelled).
    const std::optional<std::string>& driverFailure() const { return driverFailure_; }

  private:
    void notify(ItemRef item, ActionInput input);
    ItemRef addItem(Dialog& dialog, DialogItem item);

    ResourceLookup resources_;
    DialogDriver* driver_ = nullptr;
    HeadlessDriver defaultDriver_;
    ShownListener shownListener_;
    std::optional<std::string> driverFailure_;
    uint32_t nextId_ = 1;  // every reference this manager hands out is new: never reused
    std::map<uint32_t, std::unique_ptr<Dialog>> dialogs_;
    std::vector<DialogRef> openDialogs_;  // innermost last
    std::map<uint32_t, DialogItem> items_;
    std::map<uint32_t, ItemRef> listItems_;   // list → its popup
    std::map<uint32_t, ItemRef> entryItems_;  // entry → its popup
    std::map<uint32_t, Notification> notifications_;
    std::vector<Tracking> trackings_;  // innermost last
};

}  // namespace nql::host
