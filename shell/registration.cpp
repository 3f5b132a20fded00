// Registers the deliverable's filter under the category and title of string list 16000.
#include "shell/deliverable.h"
#include "shell/pascal_string.h"
#include "shell/shell.h"

namespace {
constexpr int32_t kFilterStringList = 16000;
constexpr int32_t kTitleBufferSize = 65;  // 64 characters and a terminator
}  // namespace

// Entry i takes two neighbouring strings of the list, numbered from 1: entry 0 reads strings 1 and
// 2, entry 1 reads 3 and 4. Entries must be contiguous, since the first empty category ends the
// walk, and no more than kMaxFilters are taken.
NqlResult registerFilters(HostMessage* message) {
    NqlResult result = kNoError;
    int32_t registered = 0;
    for (int32_t i = 0; i < kMaxFilters; ++i) {
        char category[kTitleBufferSize] = {};
        char title[kTitleBufferSize] = {};
        // A look-up the host fails is no empty entry: start-up ends with its code.
        if (NqlResult lookup = sDialogBasic->getIndexString(
                message->pluginRef, kFilterStringList, 2 * i + 1, category, kTitleBufferSize)) {
            return lookup;
        }
        if (category[0] == '\0') break;
        if (NqlResult lookup = sDialogBasic->getIndexString(message->pluginRef, kFilterStringList,
                                                            2 * i + 2, title, kTitleBufferSize)) {
            return lookup;
        }

        const FilterTitles titles{toPascalString(category), toPascalString(title)};
        // The handle lands in slot i of gGlobals, and the menu item look-up below reads it from
        // there, so this call has to come first.
        result = sFilter->addFilter(message->pluginRef, kDeliverable.filterName, &titles, 0,
                                    &gGlobals->filterHandles[i]);
        if (result != kNoError) return result;

        MenuItemRef menuItem{};
        result = sFilter->getFilterMenuItem(gGlobals->filterHandles[i], &menuItem);
        if (result != kNoError) return result;

        const int32_t* v = kDeliverable.menuUpdateValues;
        result = sMenu->setAutoUpdate(menuItem, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        if (result != kNoError && kDeliverable.menuUpdateFailureEndsStartup) return result;
        ++registered;
    }
    // Written only once the walk has ended; a return from inside the loop leaves the count as it
    // was, even if some filters were already added.
    gGlobals->filterCount = registered;
    return result;
}
