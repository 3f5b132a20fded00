// "AI Path Style Suite": the paint styles of art and the current one.
#include "host/suites/document_bridge.h"
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

// The style is converted to the plug-in's record only after the document has found it; on an error
// `*style` is left unwritten.
NqlResult getPathStyle(ArtRef art, PathStyle* style) {
    return hostCall("AI Path Style Suite.getPathStyle", [&](HostSession& session) {
        if (style == nullptr) return kBadParameterCode;
        auto found = session.document().pathStyle(handleOf<doc::ObjectKind::art>(art));
        if (!found) return codeOf(found.error());
        *style = fromModel(session, *found);
        return kNoError;
    });
}

// The record is converted before the art is looked up, so a style that can't be converted gives
// kBadParameterCode even if the art reference is stale too.
NqlResult setPathStyle(ArtRef art, const PathStyle* style) {
    return hostCall("AI Path Style Suite.setPathStyle", [&](HostSession& session) {
        if (style == nullptr) return kBadParameterCode;
        auto model = toModel(session, *style);
        if (!model) return kBadParameterCode;
        return codeOf(session.document().setPathStyle(handleOf<doc::ObjectKind::art>(art), *model));
    });
}

// Needs no art reference, and currentStyle has no error to pass on, so a null pointer is the only
// argument refused.
NqlResult getCurrentPathStyle(PathStyle* style) {
    return hostCall("AI Path Style Suite.getCurrentPathStyle", [&](HostSession& session) {
        if (style == nullptr) return kBadParameterCode;
        *style = fromModel(session, session.document().currentStyle());
        return kNoError;
    });
}

// Works on the two records alone and leaves the document's styles as they are. `fraction` is
// passed on without a range check.
NqlResult interpolatePathStyles(const PathStyle* a, const PathStyle* b, PathStyle* result,
                                float fraction) {
    return hostCall("AI Path Style Suite.interpolatePathStyles", [&](HostSession& session) {
        if (a == nullptr || b == nullptr || result == nullptr) return kBadParameterCode;
        auto first = toModel(session, *a);
        auto second = toModel(session, *b);
        // Both inputs are converted before `*result` is written, so `result` may point to the same
        // record as `a` or `b`. If either conversion fails, nothing is written.
        if (!first || !second) return kBadParameterCode;
        *result = fromModel(session, doc::interpolate(*first, *second, fraction));
        return kNoError;
    });
}

const PathStyleSuite kRecord{
    .getPathStyle = getPathStyle,
    .setPathStyle = setPathStyle,
    .getCurrentPathStyle = getCurrentPathStyle,
    .interpolatePathStyles = interpolatePathStyles,
};

}  // namespace

void addPathStyleSuite(SuiteRegistry& registry) {
    registry.add(kPathStyleSuiteId, &kRecord);
}

}  // namespace nql::host
