// Document views.
#include <cmath>

#include "host/document/document_internals.h"

namespace nql::doc {

size_t Document::viewCount() const {
    return list(ListId::views).size();
}

Result<ViewHandle> Document::viewAt(size_t index) const {
    return entryAt<ObjectKind::view>(ListId::views, index);
}

Result<ViewHandle> Document::addView(const View& view) {
    if (!isAcceptable(view)) return Error::invalidValue;
    return addToList<ObjectKind::view>(ListId::views, view);
}

Status Document::setView(ViewHandle handle, const View& value) {
    // The handle is tested before the value, so a stale handle with a bad view reports
    // invalidHandle.
    if (!isValid(handle)) return Error::invalidHandle;
    if (!isAcceptable(value)) return Error::invalidValue;
    *edit(handle) = value;
    return {};
}

Status Document::setViewZoom(ViewHandle handle, float zoom) {
    const View* v = view(handle);
    if (!v) return Error::invalidHandle;
    // The zoom is set on a copy, so that setView judges the complete view and a refused zoom never
    // reaches the stored one.
    View changed = *v;
    changed.zoom = zoom;
    return setView(handle, changed);
}

Result<Point> Document::viewCenter(ViewHandle handle) const {
    const View* v = view(handle);
    if (!v) return Error::invalidHandle;
    return v->center;
}

Result<float> Document::viewZoom(ViewHandle handle) const {
    const View* v = view(handle);
    if (!v) return Error::invalidHandle;
    return v->zoom;
}

Result<Point> Document::viewToArtwork(ViewHandle handle, Point point) const {
    const View* v = view(handle);
    if (!v) return Error::invalidHandle;
    // NaN and infinite coordinates are refused here, so the conversion only ever gets finite ones.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return Error::invalidValue;
    // The qualified name is needed: inside the class, plain viewToArtwork finds this member, which
    // hides the free function that takes a View.
    return nql::doc::viewToArtwork(*v, point);
}

}  // namespace nql::doc
