// "AI Document Suite", "AI Document View Suite", "AI Symbol Suite", "AI Matching Art Suite" and
// "AI Undo Suite": the document as a whole.
#include <algorithm>
#include <cstring>

#include "host/suites/document_bridge.h"
#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

using doc::ObjectKind;

// Translates the model's enumeration to the suite's own constants, so the two sets of numbers need
// not agree.
NqlResult getColorModel(int16_t* model) {
    return hostCall("AI Document Suite.getColorModel", [&](HostSession& session) {
        if (model == nullptr) return kBadParameterCode;
        switch (session.document().colorModel()) {
            case doc::ColorModel::gray:
                *model = kColorModelGray;
                break;
            case doc::ColorModel::rgb:
                *model = kColorModelRgb;
                break;
            case doc::ColorModel::cmyk:
                *model = kColorModelCmyk;
                break;
        }
        return kNoError;
    });
}

// Only files a request with the session; the drawing itself is not done in this function.
NqlResult redraw() {
    return hostCall("AI Document Suite.redraw", [&](HostSession& session) {
        session.requestRedraw();
        return kNoError;
    });
}

// Views are counted from 0. A negative index and one past the end give the same kNotFoundCode, so
// a plug-in can step upwards until it sees that code.
NqlResult getNthView(int32_t index, ViewRef* view) {
    return hostCall("AI Document View Suite.getNthView", [&](HostSession& session) {
        if (view == nullptr) return kBadParameterCode;
        if (index < 0) return kNotFoundCode;
        auto found = session.document().viewAt(static_cast<size_t>(index));
        // The document's own error is deliberately not passed through codeOf, which would turn
        // outOfRange into kBadParameterCode.
        if (!found) return kNotFoundCode;
        *view = refOf<ViewRef>(*found);
        return kNoError;
    });
}

// The view's integer coordinates are widened to float before the document maps them. The view
// matters to the result, so a point has to be converted with the view it was taken from.
NqlResult viewPointToArtworkPoint(ViewRef view, const ViewPoint* point, RealPoint* artwork) {
    return hostCall("AI Document View Suite.viewPointToArtworkPoint", [&](HostSession& session) {
        if (point == nullptr || artwork == nullptr) return kBadParameterCode;
        auto converted = session.document().viewToArtwork(
            handleOf<ObjectKind::view>(view),
            {static_cast<float>(point->h), static_cast<float>(point->v)});
        if (!converted) return codeOf(converted.error());
        *artwork = {converted->x, converted->y};
        return kNoError;
    });
}

NqlResult getViewCenter(ViewRef view, RealPoint* center) {
    return hostCall("AI Document View Suite.getViewCenter", [&](HostSession& session) {
        if (center == nullptr) return kBadParameterCode;
        auto found = session.document().viewCenter(handleOf<ObjectKind::view>(view));
        if (!found) return codeOf(found.error());
        *center = {found->x, found->y};
        return kNoError;
    });
}

// The document is given a whole view, so this reads the current one, changes the centre in a copy
// and writes the copy back. The other settings, such as the zoom, are kept that way.
NqlResult setViewCenter(ViewRef view, const RealPoint* center) {
    return hostCall("AI Document View Suite.setViewCenter", [&](HostSession& session) {
        if (center == nullptr) return kBadParameterCode;
        const doc::ViewHandle handle = handleOf<ObjectKind::view>(view);
        const doc::View* current = session.document().view(handle);
        if (current == nullptr) return kStaleReferenceCode;
        // A copy is needed because the document lends its view as const; changes have to go
        // through setView.
        doc::View moved = *current;
        moved.center = {center->h, center->v};
        return codeOf(session.document().setView(handle, moved));
    });
}

NqlResult getViewZoom(ViewRef view, float* zoom) {
    return hostCall("AI Document View Suite.getViewZoom", [&](HostSession& session) {
        if (zoom == nullptr) return kBadParameterCode;
        auto found = session.document().viewZoom(handleOf<ObjectKind::view>(view));
        if (!found) return codeOf(found.error());
        *zoom = *found;
        return kNoError;
    });
}

// Out-of-range zooms are pulled to the nearest limit and not refused: 100 becomes 64, while 0 or a
// negative value becomes 1/64. The caller gets no sign of this and can read the kept value with
// getViewZoom.
NqlResult setViewZoom(ViewRef view, float zoom) {
    return hostCall("AI Document View Suite.setViewZoom", [&](HostSession& session) {
        // NaN is the one value unequal to itself. It must be stopped here, because its comparisons
        // inside clamp are false and it would pass through unchanged.
        if (!(zoom == zoom)) return kBadParameterCode;  // NaN
        const float kept = std::clamp(zoom, 1.0f / 64.0f, 64.0f);
        return codeOf(session.document().setViewZoom(handleOf<ObjectKind::view>(view), kept));
    });
}

// The unnamed integer is ignored. The symbol variable is written after the document has succeeded,
// so it keeps its old value on failure.
NqlResult newSymbolFromArt(ArtRef art, int32_t, SymbolRef* symbol) {
    return hostCall("AI Symbol Suite.newSymbolFromArt", [&](HostSession& session) {
        if (symbol == nullptr) return kBadParameterCode;
        auto made = session.document().newSymbol(handleOf<ObjectKind::art>(art));
        if (!made) return codeOf(made.error());
        *symbol = refOf<SymbolRef>(*made);
        return kNoError;
    });
}

// Collects the art that fits at least one spec and returns it as an array of references in a newly
// made memory handle. The work goes in three steps: gather per spec, remove duplicates, then
// restore the document's order.
NqlResult getMatchingArt(const MatchingArtSpec* specs, int16_t specCount, MemoryHandle* matches,
                         int32_t* count) {
    return hostCall("AI Matching Art Suite.getMatchingArt", [&](HostSession& session) {
        // A null spec list is accepted when the count is zero or less, since the loop then never
        // reads it; the outcome is an empty match.
        if (matches == nullptr || count == nullptr || (specs == nullptr && specCount > 0)) {
            return kBadParameterCode;
        }
        *matches = nullptr;
        *count = 0;
        // The document holds plain paths only; a spec of another type matches nothing.
        std::vector<doc::ArtHandle> found;
        for (int16_t i = 0; i < specCount; ++i) {
            if (specs[i].type != kArtTypePath) continue;
            // Attribute bits outside allArtAttributes are dropped, so a spec that asks about them
            // is judged by its remaining bits.
            const auto mask =
                static_cast<uint32_t>(specs[i].whichAttributes) & doc::allArtAttributes;
            // The wanted values are cut down to the mask as well. If the mask is 0x5 and the
            // spec's attributes are 0x7, then 0x5 is passed, so a bit that was not asked about
            // cannot affect the match.
            const std::vector<doc::ArtHandle> matching = session.document().matchingArt(
                mask, static_cast<uint32_t>(specs[i].attributes) & mask);
            found.insert(found.end(), matching.begin(), matching.end());
        }
        // No match counts as success. The handle stays null and the count 0, so callers must look
        // at the count before they dereference the handle.
        if (found.empty()) return kNoError;
        // Art matched by several specs counts once.
        std::sort(found.begin(), found.end(),
                  [&](doc::ArtHandle a, doc::ArtHandle b) { return a.value < b.value; });
        // unique removes neighbours only, which is why the sort by handle value has to come first.
        found.erase(std::unique(found.begin(), found.end()), found.end());
        // In stacking order, as the document lists its art.
        std::vector<ArtRef> refs;
        // Sorting lost the stacking order, so the document's list is walked again and its members
        // are looked up in found. With art listed as 9, 4, 7 and found holding 4, 9, the result is
        // 9, 4. The binary search relies on the comparison used for the sort.
        for (size_t i = 0; i < session.document().artCount(); ++i) {
            const doc::ArtHandle art = *session.document().artAt(i);
            if (std::binary_search(
                    found.begin(), found.end(), art,
                    [](doc::ArtHandle a, doc::ArtHandle b) { return a.value < b.value; })) {
                refs.push_back(refOf<ArtRef>(art));
            }
        }
        const auto bytes = static_cast<int32_t>(refs.size() * sizeof(ArtRef));
        // A nonzero code means that the memory could not be had. count is still 0 at this point
        // because it is set last.
        if (NqlResult code = session.memory().newHandle(bytes, matches)) return code;
        // matches points to a handle, which in turn points to the block, hence the two
        // dereferences to reach the bytes.
        std::memcpy(**matches, refs.data(), static_cast<size_t>(bytes));
        *count = static_cast<int32_t>(refs.size());
        return kNoError;
    });
}

// Without an open transaction this succeeds and does nothing, so a plug-in may call it at any
// time. With one open, the document takes back what that transaction has changed.
NqlResult undoFilterChanges() {
    return hostCall("AI Undo Suite.undoFilterChanges", [&](HostSession& session) {
        // Outside a filter call there is nothing of the call to take back.
        if (!session.document().transactionOpen()) return kNoError;
        return codeOf(session.document().takeBackTransaction());
    });
}

const DocumentSuite kDocument{
    .getColorModel = getColorModel,
    .redraw = redraw,
};
const DocumentViewSuite kView{
    .getNthView = getNthView,
    .viewPointToArtworkPoint = viewPointToArtworkPoint,
    .getViewCenter = getViewCenter,
    .setViewCenter = setViewCenter,
    .getViewZoom = getViewZoom,
    .setViewZoom = setViewZoom,
};
const SymbolSuite kSymbol{
    .newSymbolFromArt = newSymbolFromArt,
};
const MatchingArtSuite kMatchingArt{
    .getMatchingArt = getMatchingArt,
};
const UndoSuite kUndo{
    .undoFilterChanges = undoFilterChanges,
};

}  // namespace

// Registers the five records by address under their ids; a new suite here needs both a record
// above and a line below.
void addDocumentSuites(SuiteRegistry& registry) {
    registry.add(kDocumentSuiteId, &kDocument);
    registry.add(kDocumentViewSuiteId, &kView);
    registry.add(kSymbolSuiteId, &kSymbol);
    registry.add(kMatchingArtSuiteId, &kMatchingArt);
    registry.add(kUndoSuiteId, &kUndo);
}

}  // namespace nql::host
