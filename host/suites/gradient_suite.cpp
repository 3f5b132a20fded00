// "AI Gradient Suite": the document's gradients and their stops.
#include <limits>

#include "host/suites/document_bridge.h"
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

using doc::ObjectKind;

// Stop indices cross as 16-bit numbers, so a gradient never grows past what they can name.
constexpr size_t kMaxStops = doc::maxGradientStops;
// The limit must be exactly 32767: countStops narrows to int16_t and relies on this bound to keep
// the result positive.
static_assert(kMaxStops == std::numeric_limits<int16_t>::max());

// The reference is written only once the document has made the gradient; on an error the caller's
// variable keeps its old value.
NqlResult newGradient(GradientRef* gradient) {
    return hostCall("AI Gradient Suite.newGradient", [&](HostSession& session) {
        if (gradient == nullptr) return kBadParameterCode;
        auto made = session.document().newGradient();
        if (!made) return codeOf(made.error());
        *gradient = refOf<GradientRef>(*made);
        return kNoError;
    });
}

// Unlike countStops, the total is narrowed to 32 bits without a clamp.
NqlResult countGradients(int32_t* count) {
    return hostCall("AI Gradient Suite.countGradients", [&](HostSession& session) {
        if (count == nullptr) return kBadParameterCode;
        *count = static_cast<int32_t>(session.document().gradientCount());
        return kNoError;
    });
}

// An index below zero and one the document has no gradient for give the same code, kNotFoundCode,
// while a null output pointer is a bad parameter.
NqlResult getNthGradient(int32_t index, GradientRef* gradient) {
    return hostCall("AI Gradient Suite.getNthGradient", [&](HostSession& session) {
        if (gradient == nullptr) return kBadParameterCode;
        // Has to come before the cast: -1 as size_t would become the largest possible index.
        if (index < 0) return kNotFoundCode;
        auto found = session.document().gradientAt(static_cast<size_t>(index));
        if (!found) return kNotFoundCode;
        *gradient = refOf<GradientRef>(*found);
        return kNoError;
    });
}

// Answers 1 or 0 instead of a result code, so an injected fault or an exception also reads as an
// invalid gradient.
int32_t validateGradient(GradientRef gradient) {
    return hostValue("AI Gradient Suite.validateGradient", 0, [&](HostSession& session) {
        return session.document().isValid(handleOf<ObjectKind::gradient>(gradient)) ? 1 : 0;
    });
}

NqlResult getGradientType(GradientRef gradient, int32_t* type) {
    return hostCall("AI Gradient Suite.getGradientType", [&](HostSession& session) {
        if (type == nullptr) return kBadParameterCode;
        auto found = session.document().gradientType(handleOf<ObjectKind::gradient>(gradient));
        if (!found) return codeOf(found.error());
        *type = *found == doc::GradientType::radial ? kRadialGradient : kLinearGradient;
        return kNoError;
    });
}

NqlResult setGradientType(GradientRef gradient, int32_t type) {
    return hostCall("AI Gradient Suite.setGradientType", [&](HostSession& session) {
        // Refuses unknown types before the document is touched. The conversion below depends on
        // this, since it would turn any value other than kRadialGradient into linear.
        if (type != kLinearGradient && type != kRadialGradient) return kBadParameterCode;
        return codeOf(session.document().setGradientType(
            handleOf<ObjectKind::gradient>(gradient),
            type == kRadialGradient ? doc::GradientType::radial : doc::GradientType::linear));
    });
}

NqlResult countStops(GradientRef gradient, int16_t* count) {
    return hostCall("AI Gradient Suite.countStops", [&](HostSession& session) {
        if (count == nullptr) return kBadParameterCode;
        // The count is clamped before it is narrowed: 40000 stops would be reported as 32767,
        // where a bare cast to int16_t would give -25536.
        auto found = session.document().stopCount(handleOf<ObjectKind::gradient>(gradient));
        if (!found) return codeOf(found.error());
        *count = static_cast<int16_t>(std::min(*found, kMaxStops));
        return kNoError;
    });
}

// Only a negative index is refused here. Any error the document reports for the gradient or the
// index comes back through codeOf, and `*stop` is then left unwritten.
NqlResult getStop(GradientRef gradient, int16_t index, GradientStop* stop) {
    return hostCall("AI Gradient Suite.getStop", [&](HostSession& session) {
        if (stop == nullptr || index < 0) return kBadParameterCode;
        auto found = session.document().stop(handleOf<ObjectKind::gradient>(gradient),
                                             static_cast<size_t>(index));
        if (!found) return codeOf(found.error());
        *stop = fromModel(session, *found);
        return kNoError;
    });
}

// Replaces a stop in three steps: convert the plug-in's record, read the stop being replaced,
// write the merged result. A record that can't be converted is reported before the gradient is
// looked up.
NqlResult setStop(GradientRef gradient, int16_t index, const GradientStop* stop) {
    return hostCall("AI Gradient Suite.setStop", [&](HostSession& session) {
        if (stop == nullptr || index < 0) return kBadParameterCode;
        auto model = toModel(session, *stop);
        if (!model) return kBadParameterCode;
        const doc::GradientHandle handle = handleOf<ObjectKind::gradient>(gradient);
        // The plug-ins know no opacity: the stop keeps the one it had.
        auto replaced = session.document().stop(handle, static_cast<size_t>(index));
        if (!replaced) return codeOf(replaced.error());
        // The old stop must be read before setStop runs, because the write replaces the whole stop
        // and its opacity would be lost.
        model->opacity = replaced->opacity;
        return codeOf(session.document().setStop(handle, static_cast<size_t>(index), *model));
    });
}

// Checks run from the gradient to the record: stop count first, then the conversion, then the
// opacity, which needs the converted ramp point. The document is changed only by the last call.
NqlResult insertStop(GradientRef gradient, int16_t index, const GradientStop* stop) {
    return hostCall("AI Gradient Suite.insertStop", [&](HostSession& session) {
        if (stop == nullptr || index < 0) return kBadParameterCode;
        const doc::GradientHandle handle = handleOf<ObjectKind::gradient>(gradient);
        auto count = session.document().stopCount(handle);
        if (!count) return codeOf(count.error());
        // With 32766 stops one more still fits; with 32767 the insertion is refused, as a further
        // stop would have an index or count that int16_t can't hold.
        if (*count >= kMaxStops) return kBadParameterCode;
        auto model = toModel(session, *stop);
        if (!model) return kBadParameterCode;
        // The plug-ins know no opacity: the new stop takes the one drawn where it lands.
        if (auto opacity = session.document().opacityAt(handle, model->rampPoint)) {
            // If the document gives no opacity for that point, the value set by toModel stays.
            model->opacity = *opacity;
        }
        return codeOf(session.document().insertStop(handle, static_cast<size_t>(index), *model));
    });
}

// Plug-ins reach the functions above through these pointers. Designated initializers must follow
// the order in which GradientSuite declares its members.
const GradientSuite kRecord{
    .newGradient = newGradient,
    .countGradients = countGradients,
    .getNthGradient = getNthGradient,
    .validateGradient = validateGradient,
    .getGradientType = getGradientType,
    .setGradientType = setGradientType,
    .countStops = countStops,
    .getStop = getStop,
    .setStop = setStop,
    .insertStop = insertStop,
};

}  // namespace

// Passes the address of a record with static storage duration, so the pointer remains valid while
// plug-ins hold it.
void addGradientSuite(SuiteRegistry& registry) {
    registry.add(kGradientSuiteId, &kRecord);
}

}  // namespace nql::host
