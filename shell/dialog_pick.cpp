// The point a pick button takes from the document.
#include "shell/dialog_controls.h"
#include "shell/dialog_failure.h"
#include "shell/suites.h"

std::optional<PickedPoint> pickPoint(ItemRef item, TrackerRef tracker) {
    // The host's tracking runs first, so the position read below is taken after it has finished.
    sItem->defaultTrack(item, tracker);
    ViewPoint point{0, 0};
    PickedPoint picked{ViewRef{0}, RealPoint{0, 0}};
    // The checks short-circuit: the first failure is kept and the later calls, which need the
    // earlier results, are not made.
    if (!keepFailure(sTracker->getPoint(tracker, &point.h, &point.v)) ||
        !keepFailure(sDocumentView->getNthView(0, &picked.view)) ||
        !keepFailure(sDocumentView->viewPointToArtworkPoint(picked.view, &point, &picked.point))) {
        return std::nullopt;
    }
    return picked;
}

std::optional<float> angleToViewCentre(const PickedPoint& picked) {
    RealPoint centre{0, 0};
    if (!keepFailure(sDocumentView->getViewCenter(picked.view, &centre))) return std::nullopt;
    return sRealMath->radiansToDegrees(sRealMath->pointAngle(&picked.point, &centre));
}
