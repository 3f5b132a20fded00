// A dialog's items made by hand for the tests of what the host reads off a dialog: kept in a
// deque so that the pointers the host is given stay valid as more are added.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/dialogs/dialog_model.h"

namespace nql::host {

struct DialogItems {
    std::deque<DialogItem> store;
    std::vector<DialogItem*> items;

    DialogItem& add(int32_t id, const char* type, ItemRect bounds, std::string text = "") {
        DialogItem& item = store.emplace_back();
        item.id = id;
        item.ref = ItemRef{static_cast<uint32_t>(id)};
        item.type = type;
        item.bounds = bounds;
        item.text = std::move(text);
        items.push_back(&item);
        return item;
    }
};

}  // namespace nql::host
