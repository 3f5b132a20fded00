/*
 * Holds the document's basic changes, to its objects, lists and current style, and the checks on
 * values that come from outside. While a transaction is open, each change first leaves an entry
 * from which it can be undone; with none open, it goes through beforeUnrecordedChange instead. The
 * checks run before anything is recorded or changed, so a refused value leaves the document as it
 * was.
 */
#include "host/document/document.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/document/document_internals.h"
#include "host/document/names.h"

namespace nql::doc {

Document::Document(ColorModel model) : model_(model) {
    currentStyle_.fill = {true, blackIn(model)};
    currentStyle_.stroke = {false, blackIn(model), 1};
    (void)addView(View{});
}

void Document::destroy(uint32_t handle) {
    ++objectChanges_;
    if (open_) {
        // Within a transaction the object is only detached and its handle noted, so that undoing
        // can bring it back under the same handle. The lists are not touched here; taking the
        // handle out of them is a separate step.
        store_.setState(handle, SlotState::detached);
        open_->emplace_back(std::in_place_type<RemovedEntry>, handle);
    } else {
        beforeUnrecordedChange();
        store_.release(handle);
    }
}

void Document::insertIntoList(ListId id, size_t index, uint32_t handle) {
    std::vector<uint32_t>& entries = lists_[static_cast<size_t>(id)];
    // The index is limited before it is recorded, because applyListEntry uses it unchecked: atEnd
    // on a list of three entries is recorded as 3.
    index = std::min(index, entries.size());
    if (open_) {
        open_->emplace_back(std::in_place_type<ListEntry>, id, true, static_cast<uint32_t>(index),
                            handle);
    } else {
        beforeUnrecordedChange();
    }
    entries.insert(entries.begin() + static_cast<ptrdiff_t>(index), handle);
}

// Searched from the top: what is disposed of is mostly what was just made (a filter's working
// shape), which then costs nothing to find or take out.
void Document::removeFromList(ListId id, uint32_t handle) {
    std::vector<uint32_t>& entries = lists_[static_cast<size_t>(id)];
    const auto last = std::find(entries.rbegin(), entries.rend(), handle);
    if (last == entries.rend()) return;
    // The base of a reverse iterator points one past its entry, hence the step back: in {7, 8, 9},
    // finding 8 gives a base at 9, and the entry before it has index 1, which is what gets
    // recorded.
    const auto found = std::prev(last.base());
    if (open_) {
        open_->emplace_back(std::in_place_type<ListEntry>, id, false,
                            static_cast<uint32_t>(found - entries.begin()), handle);
    } else {
        beforeUnrecordedChange();
    }
    entries.erase(found);
}

// Forward does what the entry records (redo), backward undoes it; entries are undone last first,
// so each finds its list as it was right after it.
void Document::applyListEntry(const ListEntry& entry, bool forward) {
    std::vector<uint32_t>& entries = lists_[static_cast<size_t>(entry.list)];
    const auto at = entries.begin() + static_cast<ptrdiff_t>(entry.index);
    // Redoing an insertion and undoing a removal both insert; the other two cases erase. A removal
    // recorded at index 2 is undone by inserting the handle at 2 again.
    if (entry.inserted == forward) {
        entries.insert(at, entry.handle);
    } else {
        entries.erase(at);
    }
}

Status Document::checkColor(const Color& color) const {
    if (!isFinite(color)) return Error::invalidValue;
    if (const auto* custom = std::get_if<CustomColor>(&color)) {
        if (!isValidUtf8(custom->name)) return Error::invalidValue;
    }
    if (const auto* fill = std::get_if<GradientFill>(&color)) {
        if (!isValid(fill->gradient)) return Error::invalidHandle;
    }
    return {};
}

Status Document::checkStopColor(const Color& color) const {
    // A stop painted by a gradient would make gradients refer to each other.
    if (std::holds_alternative<GradientFill>(color)) return Error::invalidValue;
    return checkColor(color);
}

Status Document::checkStyle(const PaintStyle& style) const {
    if (!std::isfinite(style.stroke.width)) return Error::invalidValue;
    // Both colours are checked whether or not the fill or stroke is on, so one that is off still
    // needs a valid colour.
    if (Status s = checkColor(style.fill.color); !s) return s;
    return checkColor(style.stroke.color);
}

Status Document::checkPath(const Path& path) const {
    for (const Segment& s : path.segments) {
        for (Point p : {s.p, s.in, s.out}) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Error::invalidValue;
        }
    }
    if (!std::isfinite(path.opacity)) return Error::invalidValue;
    // An enum can hold a number that names no mode, after a cast for instance, so the range is
    // checked here.
    if (!blendModeNumbered(numberOf(path.blendMode))) return Error::invalidValue;
    if (!path.artStyle.isNull() && !isValid(path.artStyle)) return Error::invalidHandle;
    return checkStyle(path.style);
}

Status Document::setCurrentStyle(const PaintStyle& style) {
    if (Status s = checkStyle(style); !s) return s;
    if (!open_) {
        beforeUnrecordedChange();
    } else if (currentStyleTouched_ != epoch_) {
        open_->emplace_back(std::in_place_type<CurrentStyleEntry>,
                            Boxed<PaintStyle>(currentStyle_));
        currentStyleTouched_ = epoch_;
    }
    currentStyle_ = style;
    return {};
}

// The history, the epoch and the name and order caches are left out on purpose: they may differ
// between two documents whose content is the same.
bool sameContent(const Document& a, const Document& b) {
    return a.model_ == b.model_ && a.currentStyle_ == b.currentStyle_ && a.lists_ == b.lists_ &&
           sameLiveObjects(a.store_, b.store_);
}

}  // namespace nql::doc
