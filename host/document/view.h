// Document views: a window of `width` by `height` view units showing the artwork around
// `center` at `zoom` (view units per artwork unit). View coordinates start at the window's top
// left and grow rightwards and downwards; artwork y grows upwards.
#pragma once

#include "host/document/geometry.h"

namespace nql::doc {

struct View {
    Point center;
    float zoom = 1;
    float width = 800;
    float height = 600;
    friend bool operator==(const View&, const View&) = default;
};

Point viewToArtwork(const View& view, Point point);
Point artworkToView(const View& view, Point point);

bool isAcceptable(const View& view);

}  // namespace nql::doc
