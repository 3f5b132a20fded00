#include "host/document/gradient.h"

#include <algorithm>

namespace nql::doc {

GradientStop limitedStop(GradientStop stop) {
    stop.midPoint = std::clamp(stop.midPoint, minMidPoint, maxMidPoint);
    stop.rampPoint = std::clamp(stop.rampPoint, minRampPoint, maxRampPoint);
    return stop;
}

}  // namespace nql::doc
