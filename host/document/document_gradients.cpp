// Gradients and their stops.
#include <cmath>
#include <string>

#include "host/document/document_internals.h"
#include "host/document/names.h"

namespace nql::doc {
namespace {

// Keeps the document's gradients in a list and reads and changes their stops by index. Stops that
// callers pass in must have finite numbers and an accepted color, and go through limitedStop
// before they are stored. Stops may stand out of ramp order, so opacityAt tests the order and
// notes in orderedGradient_ and orderedAt_ which gradient passed. The note holds only while
// objectChanges_ stays the same, and insertStop renews it when its own change keeps the order.
bool finite(const GradientStop& stop) {
    return std::isfinite(stop.rampPoint) && std::isfinite(stop.midPoint) &&
           std::isfinite(stop.opacity);
}

}  // namespace

size_t Document::gradientCount() const {
    return list(ListId::gradients).size();
}

Result<GradientHandle> Document::gradientAt(size_t index) const {
    return entryAt<ObjectKind::gradient>(ListId::gradients, index);
}

Result<GradientHandle> Document::newGradient() {
    return addToListWith<ObjectKind::gradient>(ListId::gradients, [&](Gradient& gradient) {
        // The gradient joins the list only after this function has run, so the count does not
        // include it yet: with two gradients in the list, the new one is "Gradient 3".
        gradient.name = "Gradient " + std::to_string(gradientCount() + 1);
        gradient.type = GradientType::linear;
        // Assigned, not replaced: stops kept from an earlier preview keep their room.
        gradient.stops.assign(
            {{minRampPoint, 50, whiteIn(model_)}, {maxRampPoint, 50, blackIn(model_)}});
    });
}

Result<GradientHandle> Document::addGradient(Gradient gradient) {
    // A gradient needs at least two stops to run from one to another.
    if (gradient.stops.size() < 2 || !isValidUtf8(gradient.name)) return Error::invalidValue;
    for (GradientStop& stop : gradient.stops) {
        if (!finite(stop)) return Error::invalidValue;
        if (Status s = checkStopColor(stop.color); !s) return s.error();
        stop = limitedStop(std::move(stop));
    }
    return addToList<ObjectKind::gradient>(ListId::gradients, std::move(gradient));
}

Result<GradientType> Document::gradientType(GradientHandle handle) const {
    const Gradient* g = gradient(handle);
    if (!g) return Error::invalidHandle;
    return g->type;
}

Status Document::setGradientType(GradientHandle handle, GradientType type) {
    if (!isValid(handle)) return Error::invalidHandle;
    // An enum variable can hold a number that none of its names has, so the type is checked
    // against both known values.
    if (type != GradientType::linear && type != GradientType::radial) return Error::invalidValue;
    edit(handle)->type = type;
    return {};
}

Result<size_t> Document::stopCount(GradientHandle handle) const {
    const Gradient* g = gradient(handle);
    if (!g) return Error::invalidHandle;
    return g->stops.size();
}

Result<GradientStop> Document::stop(GradientHandle handle, size_t index) const {
    const Gradient* g = gradient(handle);
    if (!g) return Error::invalidHandle;
    if (index >= g->stops.size()) return Error::outOfRange;
    return g->stops[index];
}

Status Document::setStop(GradientHandle handle, size_t index, const GradientStop& stop) {
    const Gradient* g = gradient(handle);
    if (!g) return Error::invalidHandle;
    if (index >= g->stops.size()) return Error::outOfRange;
    if (!finite(stop)) return Error::invalidValue;
    if (Status s = checkStopColor(stop.color); !s) return s;
    // The edit raises objectChanges_, so the next opacityAt tests the ramp order again.
    edit(handle)->stops[index] = limitedStop(stop);
    return {};
}

Status Document::insertStop(GradientHandle handle, size_t index, const GradientStop& stop) {
    const Gradient* g = gradient(handle);
    if (!g) return Error::invalidHandle;
    // Resolved before the range check, which atEnd would fail. An index equal to the stop count is
    // valid and appends.
    if (index == atEnd) index = g->stops.size();
    if (index > g->stops.size()) return Error::outOfRange;
    if (!finite(stop)) return Error::invalidValue;
    if (Status s = checkStopColor(stop.color); !s) return s;
    // Must be read before edit, which raises objectChanges_ and so makes the note look out of
    // date.
    const bool wasInOrder = orderedGradient_ == handle.value && orderedAt_ == objectChanges_;
    std::vector<GradientStop>& stops = edit(handle)->stops;
    const GradientStop& added =
        *stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(index), limitedStop(stop));
    // Still in order when the new stop sits between its neighbours.
    if (wasInOrder && (index == 0 || stops[index - 1].rampPoint <= added.rampPoint) &&
        (index + 1 == stops.size() || added.rampPoint <= stops[index + 1].rampPoint)) {
        orderedAt_ = objectChanges_;
    }
    return {};
}

Result<float> Document::opacityAt(GradientHandle handle, float rampPoint) const {
    const Gradient* g = gradient(handle);
    if (!g) return Error::invalidHandle;
    // The note covers one gradient, and a change to another object also ends it, at the cost of
    // one more order test.
    if (orderedGradient_ != handle.value || orderedAt_ != objectChanges_) {
        // The qualifier is needed because the member function hides the free one of the same name.
        // A gradient out of order is not noted, so it is tested on each call.
        if (!inRampOrder(g->stops)) return doc::opacityAt(g->stops, rampPoint);
        orderedGradient_ = handle.value;
        orderedAt_ = objectChanges_;
    }
    return opacityAtInRampOrder(g->stops, rampPoint);
}

}  // namespace nql::doc
