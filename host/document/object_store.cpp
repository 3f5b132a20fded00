/*
 * Keeps document objects in numbered slots and finds them again by handle. Adding raises the
 * slot's generation and builds the handle from both numbers; a lookup succeeds only if the
 * generation matches and the slot is not free. Releasing returns the slot for reuse and can put
 * the object's storage aside by type, until it is reused or dropped.
 */
#include "host/document/object_store.h"

#include <algorithm>
#include <utility>

namespace nql::doc {

using namespace handle_layout;

Result<uint32_t> ObjectStore::add(Object object, uint64_t epoch) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else if (slots_.size() < slotCount) {
        index = static_cast<uint32_t>(slots_.size());
        // Growing the vector may move the slots, so a Slot pointer taken before an add must not be
        // used after it.
        slots_.emplace_back();
    } else {
        return Error::outOfHandles;
    }
    Slot& s = slots_[index];
    // A new slot starts at generation 0, so its first handle carries 1. Slot 5 gives 1 << 20 | 5 =
    // 1048581, and after a release and reuse 2097157.
    s.generation += 1;
    s.state = SlotState::live;
    s.touched = epoch;
    s.object = std::move(object);
    return encode(index, s.generation);
}

const Slot* ObjectStore::slot(uint32_t handle) const {
    const uint32_t index = slotOf(handle);
    if (handle == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    // Detached slots pass, since undo and redo must reach them; find() is what insists on a live
    // one.
    if (s.state == SlotState::free || s.generation != generationOf(handle)) return nullptr;
    return &s;
}

Slot* ObjectStore::slot(uint32_t handle) {
    return const_cast<Slot*>(std::as_const(*this).slot(handle));
}

void ObjectStore::setState(uint32_t handle, SlotState state) {
    if (Slot* s = slot(handle)) s->state = state;
}

void ObjectStore::release(uint32_t handle, bool keepStorage) {
    Slot* s = slot(handle);
    if (!s) return;
    // The generation stays as it is until the next add, so the free state is what makes the old
    // handle fail meanwhile.
    s->state = SlotState::free;
    // `this->` is needed because the bool parameter hides the method of the same name.
    if (keepStorage) this->keepStorage(std::move(s->object));
    s->object = std::monostate{};
    // A slot that has used its last generation is never handed out again.
    if (s->generation < lastGeneration) freeSlots_.push_back(slotOf(handle));
}

void ObjectStore::keepStorage(Object&& object) {
    // Empty objects and boxes without a value are left out, so storageFor never hands on a box
    // with nothing in it.
    const bool holdsValue = std::visit(
        [](const auto& box) {
            if constexpr (std::is_same_v<std::decay_t<decltype(box)>, std::monostate>) {
                return false;
            } else {
                return box.holdsValue();
            }
        },
        object);
    if (holdsValue) kept_[object.index()].push_back(std::move(object));
}

void ObjectStore::dropKeptStorage() {
    for (std::vector<Object>& kept : kept_) kept.clear();
}

bool sameLiveObjects(const ObjectStore& a, const ObjectStore& b) {
    // The longer table sets the count: surplus slots are no difference unless one of them is live.
    const size_t count = std::max(a.slots_.size(), b.slots_.size());
    for (size_t i = 0; i < count; ++i) {
        const Slot* sa = i < a.slots_.size() ? &a.slots_[i] : nullptr;
        const Slot* sb = i < b.slots_.size() ? &b.slots_[i] : nullptr;
        const bool liveA = sa && sa->state == SlotState::live;
        const bool liveB = sb && sb->state == SlotState::live;
        if (liveA != liveB) return false;
        // Generations must match too, since equal objects under different handles are not the
        // same. Free and detached slots are not compared, so undo history makes no difference.
        if (liveA && (sa->generation != sb->generation || sa->object != sb->object)) return false;
    }
    return true;
}

}  // namespace nql::doc
