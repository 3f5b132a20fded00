// A person at a dialog a real plug-in built: finds its items and acts on them through the host's
// dialog manager, exactly as clicks and typing would arrive. Each plug-in's tests add what they
// look at in their own dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "host/dialogs/dialog_driver.h"
#include "host/dialogs/dialog_manager.h"

namespace nql::testing {

class DialogPerson {
  public:
    DialogPerson(host::DialogManager& manager, host::Dialog& dialog)
        : manager(manager), dialog(dialog) {}

    host::DialogManager& manager;
    host::Dialog& dialog;

    // The first item with the id, or the push button with the caption; throws when there is none.
    host::DialogItem& item(int32_t id);
    host::DialogItem& button(const std::string& caption);

    void click(int32_t id) { manager.click(item(id).ref); }
    void type(int32_t id, double number) { manager.type(item(id).ref, number); }
    void choose(int32_t id, size_t entry) { manager.choose(item(id).ref, entry); }
    // A press on a pick button at a point of the first view.
    void pick(int32_t id, int32_t h, int32_t v, uint32_t modifiers = kTrackMouseDown) {
        manager.track(item(id).ref, h, v, modifiers);
    }
};

// A driver that lets `play` act as the person `User` at the dialog it is given, then presses OK,
// or Cancel, unless the play ended the dialog.
template <class User>
class PlayingDriverOf : public host::DialogDriver {
  public:
    explicit PlayingDriverOf(std::function<void(User&)> play, bool cancel = false)
        : play_(std::move(play)), cancel_(cancel) {}

    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        User user(manager, dialog);
        if (play_) play_(user);
        if (!dialog.open) return;
        if (cancel_) {
            manager.cancel(dialog);
        } else {
            manager.accept(dialog);
        }
    }

  private:
    std::function<void(User&)> play_;
    bool cancel_;
};

}  // namespace nql::testing
