/*
 * Finds the dialog items a test acts on, by id or by button caption. Both searches throw
 * std::logic_error when nothing matches, so a test stops there instead of using a null item.
 */
#include "tests/support/dialog_person.h"

#include <stdexcept>

namespace nql::testing {

host::DialogItem& DialogPerson::item(int32_t id) {
    host::DialogItem* found = manager.item(manager.itemById(dialog.ref, id));
    if (found == nullptr) throw std::logic_error("no item " + std::to_string(id));
    return *found;
}

host::DialogItem& DialogPerson::button(const std::string& caption) {
    for (host::DialogItem* candidate : manager.items(dialog)) {
        if (candidate->type == kTextPushButtonType && candidate->text == caption) {
            return *candidate;
        }
    }
    throw std::logic_error("no push button " + caption);
}

}  // namespace nql::testing
