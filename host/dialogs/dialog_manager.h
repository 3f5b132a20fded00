// Runs modal dialogs: builds them from the plug-in's dialog templates, calls the plug-in's
// initialisation, then hands them to the driver until an item ends them.
#pragma once

#include <functional>
#include <map>
#include <memory>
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

    // A person's click on an item: its notify procedure runs, or the default handling.
    void click(ItemRef item);
    // The item's own handling of a notification.
    NqlResult defaultNotify(ItemRef item, NotifierRef notifier);
    void endModal(Dialog& dialog, int32_t itemId);

    ShownDialog snapshot(const Dialog& dialog);

private:
    Notification& newNotification(std::string type, bool fromUser);
    ItemRef addItem(Dialog& dialog, DialogItem item);

    ResourceLookup resources_;
    DialogDriver* driver_ = nullptr;
    HeadlessDriver defaultDriver_;
    ShownListener shownListener_;
    uint32_t nextId_ = 1;  // dialogs, items and notifications share one id space, never reused
    std::map<uint32_t, std::unique_ptr<Dialog>> dialogs_;
    std::map<uint32_t, DialogItem> items_;
    std::map<uint32_t, Notification> notifications_;
};

}  // namespace nql::host
