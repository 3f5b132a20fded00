// A driver plays the user of a modal dialog: it looks at the dialog and acts on it through the
// dialog manager, exactly as a person's clicks would, until the dialog ends.
#pragma once

namespace nql::host {

class DialogManager;
struct Dialog;

class DialogDriver {
  public:
    virtual ~DialogDriver() = default;
    virtual void drive(DialogManager& manager, Dialog& dialog) = 0;
};

// The first driver: it presses the dialog's default item (OK), or Cancel when asked to.
class HeadlessDriver : public DialogDriver {
  public:
    explicit HeadlessDriver(bool cancel = false) : cancel_(cancel) {}
    void setCancel(bool cancel) { cancel_ = cancel; }
    void drive(DialogManager& manager, Dialog& dialog) override;

  private:
    bool cancel_;
};

}  // namespace nql::host
