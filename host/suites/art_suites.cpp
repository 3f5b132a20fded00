// "AI Art Suite", "AI Shape Construction Suite" and "AI Blend Style Suite": art objects.
#include "host/suites/document_bridge.h"
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

using doc::ObjectKind;

// A stale art reference is not caught here; the document's invalidHandle answer becomes
// kStaleReferenceCode.
NqlResult disposeArt(ArtRef art) {
    return hostCall("AI Art Suite.disposeArt", [&](HostSession& session) {
        return codeOf(session.document().disposeArt(handleOf<ObjectKind::art>(art)));
    });
}

// Ends the four shape calls. On an error art is left untouched and the error's code is returned;
// otherwise the new handle is stored as a reference. art must not be null, which the callers test
// before they create anything.
NqlResult deliver(doc::Result<doc::ArtHandle> made, ArtRef* art) {
    if (!made) return codeOf(made.error());
    *art = refOf<ArtRef>(*made);
    return kNoError;
}

// The centre is passed as a point, horizontal part first. Width and height go on unchecked, and a
// size the document rejects as outOfRange or invalidValue comes back as kBadParameterCode. A
// nonzero reversed becomes true.
NqlResult newRectangle(float centerH, float centerV, float width, float height, int32_t reversed,
                       ArtRef* art) {
    return hostCall("AI Shape Construction Suite.newRectangle", [&](HostSession& session) {
        if (art == nullptr) return kBadParameterCode;
        return deliver(
            session.document().newRectangle({centerH, centerV}, width, height, reversed != 0), art);
    });
}

NqlResult newOval(float centerH, float centerV, float width, float height, int32_t reversed,
                  ArtRef* art) {
    return hostCall("AI Shape Construction Suite.newOval", [&](HostSession& session) {
        if (art == nullptr) return kBadParameterCode;
        return deliver(session.document().newOval({centerH, centerV}, width, height, reversed != 0),
                       art);
    });
}

// The number of sides is not tested here, so a count such as 2 reaches the document, whose answer
// decides the result code.
NqlResult newRegularPolygon(int32_t sides, float centerH, float centerV, float radius,
                            int32_t reversed, ArtRef* art) {
    return hostCall("AI Shape Construction Suite.newRegularPolygon", [&](HostSession& session) {
        if (art == nullptr) return kBadParameterCode;
        return deliver(
            session.document().newRegularPolygon(sides, {centerH, centerV}, radius, reversed != 0),
            art);
    });
}

// The two radii are passed in the order given. Neither is compared with the other here, so callers
// may not assume that they are sorted or swapped on the way.
NqlResult newStar(int32_t points, float centerH, float centerV, float radius1, float radius2,
                  int32_t reversed, ArtRef* art) {
    return hostCall("AI Shape Construction Suite.newStar", [&](HostSession& session) {
        if (art == nullptr) return kBadParameterCode;
        return deliver(
            session.document().newStar(points, {centerH, centerV}, radius1, radius2, reversed != 0),
            art);
    });
}

// The mode number is handed over as it came, without translation or a range test at this level.
NqlResult setBlendMode(ArtRef art, int32_t mode) {
    return hostCall("AI Blend Style Suite.setBlendMode", [&](HostSession& session) {
        return codeOf(session.document().setBlendMode(handleOf<ObjectKind::art>(art), mode));
    });
}

// No clamping takes place here, unlike in setViewZoom, so an odd opacity arrives at the document
// as given.
NqlResult setOpacity(ArtRef art, float opacity) {
    return hostCall("AI Blend Style Suite.setOpacity", [&](HostSession& session) {
        return codeOf(session.document().setOpacity(handleOf<ObjectKind::art>(art), opacity));
    });
}

const ArtSuite kArt{
    .disposeArt = disposeArt,
};
const ShapeSuite kShape{
    .newRectangle = newRectangle,
    .newOval = newOval,
    .newRegularPolygon = newRegularPolygon,
    .newStar = newStar,
};
const BlendStyleSuite kBlendStyle{
    .setBlendMode = setBlendMode,
    .setOpacity = setOpacity,
};

}  // namespace

// Run this for the registry before a plug-in tries to acquire one of these three suites from it.
void addArtSuites(SuiteRegistry& registry) {
    registry.add(kArtSuiteId, &kArt);
    registry.add(kShapeSuiteId, &kShape);
    registry.add(kBlendStyleSuiteId, &kBlendStyle);
}

}  // namespace nql::host
