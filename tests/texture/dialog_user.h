// Plays the texture dialog as a person would: each action goes through the host's dialog
// manager to the plug-in's own notifiers, on the dialog the real plug-in built.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/dialogs/dialog_manager.h"
#include "tests/support/dialog_person.h"
#include "tests/texture/texture_session.h"

namespace nql::testing {

class DialogUser : public DialogPerson {
  public:
    using DialogPerson::DialogPerson;

    // The block the dialog edits.
    TextureParams& params() { return *static_cast<TextureParams*>(dialog.userData); }

    using DialogPerson::click;
    void click(const std::string& caption) { manager.click(button(caption).ref); }
    void check(int32_t id, bool on) { manager.setState(item(id).ref, on); }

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
using PlayingDriver = PlayingDriverOf<DialogUser>;

}  // namespace nql::testing
