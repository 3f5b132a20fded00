/*
 * Maps points between window and artwork, each function undoing the other up to rounding; both
 * flip y, and the division needs the nonzero zoom that isAcceptable demands.
 */
#include "host/document/view.h"

#include <cmath>

namespace nql::doc {

Point viewToArtwork(const View& view, Point point) {
    return {view.center.x + (point.x - view.width / 2) / view.zoom,
            view.center.y - (point.y - view.height / 2) / view.zoom};
}

Point artworkToView(const View& view, Point point) {
    return {(point.x - view.center.x) * view.zoom + view.width / 2,
            (view.center.y - point.y) * view.zoom + view.height / 2};
}

bool isAcceptable(const View& view) {
    // Infinity passes the sign tests, so finiteness is tested separately.
    return std::isfinite(view.center.x) && std::isfinite(view.center.y) &&
           std::isfinite(view.zoom) && view.zoom > 0 && std::isfinite(view.width) &&
           view.width >= 0 && std::isfinite(view.height) && view.height >= 0;
}

}  // namespace nql::doc
