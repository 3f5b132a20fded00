// One person's action on an open dialog, in the words the command line, recipes and the studio
// use: set an item's value, click an item, or point a pick button at the view.
#pragma once

#include <cstdint>
#include <string>

namespace nql::host {

struct DialogAction {
    enum class Kind { set, click, pick };
    Kind kind = Kind::click;
    std::string target;    // an item id, or for clicks a push button's text
    std::string value;     // set: the value as the user typed it
    int32_t h = 0, v = 0;  // pick: the view point

    friend bool operator==(const DialogAction&, const DialogAction&) = default;
};

}  // namespace nql::host
