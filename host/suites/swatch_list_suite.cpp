// "AI Swatch List Suite": the current document's swatches, counted from 0.
#include "host/suites/document_bridge.h"
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

using doc::ObjectKind;

// The total is narrowed to 32 bits without a clamp.
NqlResult countSwatches(int32_t* count) {
    return hostCall("AI Swatch List Suite.countSwatches", [&](HostSession& session) {
        if (count == nullptr) return kBadParameterCode;
        *count = static_cast<int32_t>(session.document().swatchCount());
        return kNoError;
    });
}

// Returns the reference itself, not a code: a negative index, an index the document has no swatch
// for, a fault and an exception all give the zero reference.
SwatchRef getNthSwatch(int32_t index) {
    return hostValue("AI Swatch List Suite.getNthSwatch", SwatchRef{0}, [&](HostSession& session) {
        // Rules out negatives before the cast, which would turn -1 into a huge index.
        if (index < 0) return SwatchRef{0};
        auto found = session.document().swatchAt(static_cast<size_t>(index));
        return found ? refOf<SwatchRef>(*found) : SwatchRef{0};
    });
}

// The colour is written only after the document has found the swatch; otherwise its error becomes
// the code.
NqlResult getSwatchColor(SwatchRef swatch, Color* color) {
    return hostCall("AI Swatch List Suite.getSwatchColor", [&](HostSession& session) {
        if (color == nullptr) return kBadParameterCode;
        auto found = session.document().swatchColor(handleOf<ObjectKind::swatch>(swatch));
        if (!found) return codeOf(found.error());
        *color = fromModel(session, *found);
        return kNoError;
    });
}

// The colour is converted first, so one that can't be converted is refused before the swatch
// reference is looked at and the document stays unchanged.
NqlResult setSwatchColor(SwatchRef swatch, const Color* color) {
    return hostCall("AI Swatch List Suite.setSwatchColor", [&](HostSession& session) {
        if (color == nullptr) return kBadParameterCode;
        auto model = toModel(session, *color);
        if (!model) return kBadParameterCode;
        return codeOf(
            session.document().setSwatchColor(handleOf<ObjectKind::swatch>(swatch), *model));
    });
}

// Makes a new swatch and returns its reference; the colour is set separately through
// setSwatchColor.
NqlResult insertSwatch(int32_t index, SwatchRef* swatch) {
    return hostCall("AI Swatch List Suite.insertSwatch", [&](HostSession& session) {
        // -1 is allowed as the request to append and becomes doc::atEnd below; -2 and lower are
        // refused, since the cast to size_t would turn them into huge positions.
        if (swatch == nullptr || index < -1) return kBadParameterCode;
        auto made =
            session.document().newSwatch(index == -1 ? doc::atEnd : static_cast<size_t>(index));
        if (!made) return codeOf(made.error());
        *swatch = refOf<SwatchRef>(*made);
        return kNoError;
    });
}

// The entries must keep the order in which SwatchListSuite declares them.
const SwatchListSuite kRecord{
    .countSwatches = countSwatches,
    .getNthSwatch = getNthSwatch,
    .getSwatchColor = getSwatchColor,
    .setSwatchColor = setSwatchColor,
    .insertSwatch = insertSwatch,
};

}  // namespace

void addSwatchListSuite(SuiteRegistry& registry) {
    registry.add(kSwatchListSuiteId, &kRecord);
}

}  // namespace nql::host
