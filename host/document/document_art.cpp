// Art: paths, their paint and blend settings, the matching-art query and the shape constructors.
#include <algorithm>
#include <cmath>

#include "host/document/document_internals.h"
#include "host/document/shapes.h"

namespace nql::doc {

// Keeps the document's paths in one list and changes them through their handles. The setters check
// the handle and the value before they call edit, so a refused call changes and records nothing.
// The shape constructors refuse numbers that are not finite, build an outline and hand it to
// addShape, which gives it the current paint and passes it to addPath. There checkPath can still
// turn it down.
size_t Document::artCount() const {
    return list(ListId::art).size();
}

Result<ArtHandle> Document::artAt(size_t index) const {
    return entryAt<ObjectKind::art>(ListId::art, index);
}

Result<ArtHandle> Document::addPath(Path path) {
    if (Status s = checkPath(path); !s) return s.error();
    // An opacity out of range is limited, not refused: 1.5 is stored as 1.
    path.opacity = std::clamp(path.opacity, 0.0f, 1.0f);
    return addToList<ObjectKind::art>(ListId::art, std::move(path));
}

Status Document::disposeArt(ArtHandle art) {
    if (!isValid(art)) return Error::invalidHandle;
    // The entry leaves the list first, so the list never names a destroyed path.
    removeFromList(ListId::art, art.value);
    destroy(art.value);
    return {};
}

Result<PaintStyle> Document::pathStyle(ArtHandle art) const {
    const Path* p = path(art);
    if (!p) return Error::invalidHandle;
    return p->style;
}

Status Document::setPathStyle(ArtHandle art, const PaintStyle& style) {
    if (!isValid(art)) return Error::invalidHandle;
    if (Status s = checkStyle(style); !s) return s;
    edit(art)->style = style;
    return {};
}

Status Document::setOpacity(ArtHandle art, float opacity) {
    if (!isValid(art)) return Error::invalidHandle;
    // Clamping would let NaN through, since each comparison with it is false.
    if (!std::isfinite(opacity)) return Error::invalidValue;
    edit(art)->opacity = std::clamp(opacity, 0.0f, 1.0f);
    return {};
}

Status Document::setBlendMode(ArtHandle art, int32_t mode) {
    if (!isValid(art)) return Error::invalidHandle;
    // The mode arrives as a plain number, so it must name a known blend mode before it reaches the
    // path.
    const std::optional<BlendMode> blend = blendModeNumbered(mode);
    if (!blend) return Error::invalidValue;
    edit(art)->blendMode = *blend;
    return {};
}

Status Document::setAttributes(ArtHandle art, uint32_t mask, uint32_t value) {
    if (!isValid(art)) return Error::invalidHandle;
    Path& p = *edit(art);
    // Bits outside the mask leave their flags alone. A mask of selected and locked with a value of
    // locked clears selected, sets locked and does not touch hidden.
    if (mask & selectedAttribute) p.selected = (value & selectedAttribute) != 0;
    if (mask & lockedAttribute) p.locked = (value & lockedAttribute) != 0;
    if (mask & hiddenAttribute) p.hidden = (value & hiddenAttribute) != 0;
    return {};
}

Status Document::applyArtStyle(ArtHandle art, ArtStyleHandle style) {
    if (!isValid(art)) return Error::invalidHandle;
    // A null handle is accepted and leaves the path without an art style.
    if (!style.isNull() && !isValid(style)) return Error::invalidHandle;
    edit(art)->artStyle = style;
    return {};
}

std::vector<ArtHandle> Document::matchingArt(uint32_t mask, uint32_t value) const {
    std::vector<ArtHandle> found;
    for (uint32_t handle : list(ListId::art)) {
        const Path* p = path(ArtHandle{handle});
        // Both sides are cut down to the mask, so a mask of 0 matches every path in the list, and
        // a mask of hidden with a value of 0 finds the paths that are not hidden.
        if (p && (attributesOf(*p) & mask) == (value & mask)) found.push_back(ArtHandle{handle});
    }
    return found;
}

Result<ArtHandle> Document::addShape(std::vector<Segment> segments, bool reversed) {
    Path shape;
    shape.segments = reversed ? reversedOutline(std::move(segments)) : std::move(segments);
    shape.closed = true;
    shape.style = currentStyle_;
    return addPath(std::move(shape));
}

namespace {

bool finite(Point p, std::initializer_list<float> values) {
    return std::isfinite(p.x) && std::isfinite(p.y) &&
           std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

Result<ArtHandle> Document::newRectangle(Point center, float width, float height, bool reversed) {
    if (!finite(center, {width, height})) return Error::invalidValue;
    return addShape(rectangleOutline(center, width, height), reversed);
}

Result<ArtHandle> Document::newOval(Point center, float width, float height, bool reversed) {
    if (!finite(center, {width, height})) return Error::invalidValue;
    return addShape(ovalOutline(center, width, height), reversed);
}

Result<ArtHandle> Document::newRegularPolygon(int32_t sides, Point center, float radius,
                                              bool reversed) {
    // Fewer than three corners enclose no area, and the upper limit bounds the size of the
    // outline.
    if (!finite(center, {radius}) || sides < 3 || sides > maxShapeCorners)
        return Error::invalidValue;
    return addShape(regularPolygonOutline(sides, center, radius), reversed);
}

Result<ArtHandle> Document::newStar(int32_t points, Point center, float radius1, float radius2,
                                    bool reversed) {
    // A star has two corners for each point, one on each radius, so half the corner limit applies.
    // Two points are enough, as they already give four corners.
    if (!finite(center, {radius1, radius2}) || points < 2 || points > maxShapeCorners / 2)
        return Error::invalidValue;
    return addShape(starOutline(points, center, radius1, radius2), reversed);
}

}  // namespace nql::doc
