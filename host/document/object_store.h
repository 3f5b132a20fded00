// The handle table: every document object lives in a slot, named by a handle of slot and
// generation. A slot is free, live (its handle is valid), or detached: the object is kept for the
// undo history but its handle reports "not valid" until undo or redo brings it back.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/document/art.h"
#include "host/document/art_style.h"
#include "host/document/boxed.h"
#include "host/document/dictionary.h"
#include "host/document/gradient.h"
#include "host/document/handle.h"
#include "host/document/result.h"
#include "host/document/symbol.h"
#include "host/document/view.h"

namespace nql::doc {

using Object = std::variant<std::monostate, Boxed<Path>, Boxed<Gradient>, Boxed<ArtStyle>,
                            Boxed<Symbol>, Boxed<Swatch>, Boxed<Dictionary>, Boxed<StyleParser>,
                            Boxed<PaintField>, Boxed<View>>;

template <ObjectKind K>
struct ObjectType;
template <>
struct ObjectType<ObjectKind::art> {
    using type = Path;
};
template <>
struct ObjectType<ObjectKind::gradient> {
    using type = Gradient;
};
template <>
struct ObjectType<ObjectKind::artStyle> {
    using type = ArtStyle;
};
template <>
struct ObjectType<ObjectKind::symbol> {
    using type = Symbol;
};
template <>
struct ObjectType<ObjectKind::swatch> {
    using type = Swatch;
};
template <>
struct ObjectType<ObjectKind::dictionary> {
    using type = Dictionary;
};
template <>
struct ObjectType<ObjectKind::styleParser> {
    using type = StyleParser;
};
template <>
struct ObjectType<ObjectKind::paintField> {
    using type = PaintField;
};
template <>
struct ObjectType<ObjectKind::view> {
    using type = View;
};

template <ObjectKind K>
using ObjectOf = typename ObjectType<K>::type;

template <class T>
struct KindOf;
template <>
struct KindOf<Path> {
    static constexpr ObjectKind kind = ObjectKind::art;
};
template <>
struct KindOf<Gradient> {
    static constexpr ObjectKind kind = ObjectKind::gradient;
};
template <>
struct KindOf<ArtStyle> {
    static constexpr ObjectKind kind = ObjectKind::artStyle;
};
template <>
struct KindOf<Symbol> {
    static constexpr ObjectKind kind = ObjectKind::symbol;
};
template <>
struct KindOf<Swatch> {
    static constexpr ObjectKind kind = ObjectKind::swatch;
};
template <>
struct KindOf<Dictionary> {
    static constexpr ObjectKind kind = ObjectKind::dictionary;
};
template <>
struct KindOf<StyleParser> {
    static constexpr ObjectKind kind = ObjectKind::styleParser;
};
template <>
struct KindOf<PaintField> {
    static constexpr ObjectKind kind = ObjectKind::paintField;
};
template <>
struct KindOf<View> {
    static constexpr ObjectKind kind = ObjectKind::view;
};

template <class T>
using HandleFor = Handle<KindOf<T>::kind>;

// The position of Boxed<T> among the alternatives of Object.
template <class T, class V = Object>
struct AlternativeIndex;
template <class T, class... Ts>
struct AlternativeIndex<T, std::variant<Ts...>> {
    static constexpr size_t value = [] {
        size_t index = 0;
        (void)((std::is_same_v<Boxed<T>, Ts> ? true : (++index, false)) || ...);
        return index;
    }();
};

enum class SlotState : uint8_t { free, live, detached };

struct Slot {
    uint32_t generation = 0;
    SlotState state = SlotState::free;
    // The undo epoch in which the object was last recorded or made (see Document).
    uint64_t touched = 0;
    Object object;
};

class ObjectStore {
  public:
    // A live slot holding `object`, or outOfHandles when every slot is taken or retired.
    Result<uint32_t> add(Object object, uint64_t epoch);

    // The slot `handle` names, live or detached, or nullptr when it is null or stale.
    Slot* slot(uint32_t handle);
    const Slot* slot(uint32_t handle) const;

    template <ObjectKind K>
    const ObjectOf<K>* find(Handle<K> handle) const {
        const Slot* s = slot(handle.value);
        if (!s || s->state != SlotState::live) return nullptr;
        const auto* box = std::get_if<Boxed<ObjectOf<K>>>(&s->object);
        return box ? &box->get() : nullptr;
    }
    template <ObjectKind K>
    ObjectOf<K>* find(Handle<K> handle) {
        Slot* s = slot(handle.value);
        if (!s || s->state != SlotState::live) return nullptr;
        auto* box = std::get_if<Boxed<ObjectOf<K>>>(&s->object);
        return box ? &box->get() : nullptr;
    }

    // Live <-> detached; the handle keeps its value.
    void setState(uint32_t handle, SlotState state);
    // Frees the slot; its next object gets a new generation. Stale handles are ignored. With
    // keepStorage the object's storage is kept for storageFor instead of being destroyed.
    void release(uint32_t handle, bool keepStorage = false);

    // Storage for a new object of type T, to be overwritten by the caller: kept storage of an
    // object freed before when there is some, so that a preview that takes back the previous one
    // and builds the same objects again reuses their memory (and their vectors' capacity).
    template <class T>
    Boxed<T> storageFor() {
        std::vector<Object>& kept = kept_[AlternativeIndex<T>::value];
        if (kept.empty()) return Boxed<T>(T{});
        Boxed<T> box = std::get<Boxed<T>>(std::move(kept.back()));
        kept.pop_back();
        return box;
    }
    void keepStorage(Object&& object);
    void dropKeptStorage();

    // The same handles are live in both, holding equal objects.
    friend bool sameLiveObjects(const ObjectStore& a, const ObjectStore& b);

  private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;  // reused last-freed first
    std::array<std::vector<Object>, std::variant_size_v<Object>> kept_;
};

}  // namespace nql::doc
