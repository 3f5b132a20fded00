// A person at the open effects dialog: actions through the host's dialog manager exactly as
// clicks and typing would arrive, and looks at what the dialog shows.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "effects/effects_params.h"
#include "host/dialogs/dialog_manager.h"
#include "tests/support/dialog_person.h"

namespace nql::testing {

class DialogUser : public DialogPerson {
  public:
    using DialogPerson::DialogPerson;

    void clickButton(const std::string& caption) { manager.click(button(caption).ref); }
    void set(int32_t id, bool on) { manager.setState(item(id).ref, on); }
    void ok() { manager.accept(dialog); }

    // The block the dialog works on, its user data (the filter record holds it only once the
    // first use has returned).
    EffectsParams& params() { return *static_cast<EffectsParams*>(dialog.userData); }

    double value(int32_t id) { return item(id).number.value; }
    bool state(int32_t id) { return item(id).state; }
    bool enabled(int32_t id) { return item(id).enabled; }
    bool visible(int32_t id) { return item(id).visible; }
    // The identifier of the popup's selected entry, if one is.
    std::optional<int32_t> selected(int32_t id);
    // Ids of the items shown.
    std::set<int32_t> visibleIds();
};

// Item ids written as inclusive ranges, {{21, 24}, {44, 44}}, expanded in order.
std::vector<int32_t> idRanges(std::initializer_list<std::pair<int32_t, int32_t>> ranges);
std::set<int32_t> idSet(std::initializer_list<std::pair<int32_t, int32_t>> ranges);
std::set<int32_t> operator+(std::set<int32_t> a, const std::set<int32_t>& b);

// The controls every page shows: OK, Cancel, Shuffle and Tumble, Preview, the view zoom, the
// effect and presets popups, the page buttons and their captions.
std::set<int32_t> alwaysShown();

}  // namespace nql::testing
