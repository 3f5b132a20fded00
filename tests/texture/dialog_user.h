// Plays the texture dialog as a person would: each action goes through the host's dialog
// manager to the plug-in's own notifiers, on the dialog the real plug-in built.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_manager.h"
#include "tests/texture/texture_session.h"

namespace nql::testing {

class DialogUser {
  public:
    DialogUser(host::DialogManager& manager, host::Dialog& dialog)
        : manager(manager), dialog(dialog) {}

    host::DialogManager& manager;
    host::Dialog& dialog;

    // The block the dialog edits.
    TextureParams& params() { return *static_cast<TextureParams*>(dialog.userData); }

    // The first item with the id, or the push button with the caption; throws when there is none.
    host::DialogItem& item(int32_t id);
    host::DialogItem& button(const std::string& caption);

    void click(int32_t id) { manager.click(item(id).ref); }
    void click(const std::string& caption) { manager.click(button(caption).ref); }
    void type(int32_t id, double number) { manager.type(item(id).ref, number); }
    void choose(int32_t id, size_t entry) { manager.choose(item(id).ref, entry); }
    void check(int32_t id, bool on) { manager.setState(item(id).ref, on); }
    void pick(int32_t id, int32_t h, int32_t v, uint32_t modifiers = kTrackMouseDown) {
        manager.track(item(id).ref, h, v, modifiers);
    }

    // The text of a popup's selected entry; empty when none is selected.
    std::string selectedText(int32_t id);
    // Ids of the items shown, in creation order.
    std::vector<int32_t> shownIds();
};

// Every setting at a value inside its control's range that is no default, on page 5, "Preview"
// off, view zoom 250, preset 9: a block in which a reset or a randomiser shows what it writes.
void useUnusualSettings(TextureParams& p);

// Compares two blocks word by word, naming the field (1 to 77) of every difference.
void expectSameBlock(const TextureParams& actual, const TextureParams& expected);

// Opens the dialog inside the open filter call (opening one if needed), runs `play` on it and
// then presses OK, or Cancel; the answer to "AI Get Parameters".
NqlResult playDialog(TextureSession& rig, const std::function<void(DialogUser&)>& play,
                     bool cancel = false);

// A driver that does the same for a dialog another caller opens (runFilterCall).
class PlayingDriver : public host::DialogDriver {
  public:
    explicit PlayingDriver(std::function<void(DialogUser&)> play, bool cancel = false)
        : play_(std::move(play)), cancel_(cancel) {}
    void drive(host::DialogManager& manager, host::Dialog& dialog) override;

  private:
    std::function<void(DialogUser&)> play_;
    bool cancel_;
};

}  // namespace nql::testing
