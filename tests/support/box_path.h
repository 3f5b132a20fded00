// A closed rectangle given by its edges (artwork y up), for tests that draw or export shapes.
// Header only, so rooms that do not link the plug-in test support can use it too.
#pragma once

#include <utility>

#include "host/document/document.h"

namespace nql::testing {

inline doc::Path boxPath(float left, float bottom, float right, float top) {
    doc::Path path;
    for (doc::Point p : {doc::Point{left, bottom}, {right, bottom}, {right, top}, {left, top}}) {
        path.segments.push_back(doc::cornerSegment(p));
    }
    path.closed = true;
    return path;
}

inline doc::Path filledBox(float left, float bottom, float right, float top, doc::Color fill) {
    doc::Path path = boxPath(left, bottom, right, top);
    path.style.fill = {true, std::move(fill)};
    return path;
}

}  // namespace nql::testing
