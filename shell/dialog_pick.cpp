// The point a pick button takes from the document.
#include "shell/dialog_controls.h"
#include "shell/suites.h"

PickedPoint pickPoint(ItemRef item, TrackerRef tracker) {
    sItem->defaultTrack(item, tracker);
    ViewPoint point{0, 0};
    sTracker->getPoint(tracker, &point.h, &point.v);
    PickedPoint picked{ViewRef{0}, RealPoint{0, 0}};
    sDocumentView->getNthView(0, &picked.view);
    sDocumentView->viewPointToArtworkPoint(picked.view, &point, &picked.point);
    return picked;
}

float angleToViewCentre(const PickedPoint& picked) {
    RealPoint centre{0, 0};
    sDocumentView->getViewCenter(picked.view, &centre);
    return sRealMath->radiansToDegrees(sRealMath->pointAngle(&picked.point, &centre));
}
