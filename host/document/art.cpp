/*
 * Packs a path's three flags into one mask: selected and hidden give 1 | 4 = 5.
 */
#include "host/document/art.h"

namespace nql::doc {

uint32_t attributesOf(const Path& path) {
    return (path.selected ? selectedAttribute : 0u) | (path.locked ? lockedAttribute : 0u) |
           (path.hidden ? hiddenAttribute : 0u);
}

}  // namespace nql::doc
