// References to document objects as plug-ins hold them: 32 bits of slot and generation, 0 for
// none. A handle stays the same size on every platform, so it can live in a persisted parameter
// block; a handle whose object was freed or taken back no longer matches its slot's generation
// and is reported as not valid instead of being followed.
#pragma once

#include <compare>
#include <cstdint>

namespace nql::doc {

enum class ObjectKind : uint8_t {
    art,
    gradient,
    artStyle,
    symbol,
    swatch,
    dictionary,
    styleParser,
    paintField,
    view,
};

// Distinct types per kind, so that a gradient handle cannot be passed where art is expected; the
// table also records each slot's kind, so a raw value of the wrong kind is refused at run time.
template <ObjectKind K>
struct Handle {
    uint32_t value = 0;

    constexpr bool isNull() const { return value == 0; }
    friend constexpr auto operator<=>(Handle, Handle) = default;
};

using ArtHandle = Handle<ObjectKind::art>;
using GradientHandle = Handle<ObjectKind::gradient>;
using ArtStyleHandle = Handle<ObjectKind::artStyle>;
using SymbolHandle = Handle<ObjectKind::symbol>;
using SwatchHandle = Handle<ObjectKind::swatch>;
using DictionaryHandle = Handle<ObjectKind::dictionary>;
using StyleParserHandle = Handle<ObjectKind::styleParser>;
using PaintFieldHandle = Handle<ObjectKind::paintField>;
using ViewHandle = Handle<ObjectKind::view>;

// The layout of a handle value: the low bits name the slot, the high bits its generation, which
// starts at 1 (so no live handle is 0) and grows each time the slot is freed. A slot whose
// generation would wrap is retired, so a stale handle can never name a newer object.
namespace handle_layout {
inline constexpr uint32_t slotBits = 20;
inline constexpr uint32_t slotCount = 1u << slotBits;
inline constexpr uint32_t lastGeneration = (1u << (32 - slotBits)) - 1;

constexpr uint32_t encode(uint32_t slot, uint32_t generation) {
    return generation << slotBits | slot;
}
constexpr uint32_t slotOf(uint32_t value) {
    return value & (slotCount - 1);
}
constexpr uint32_t generationOf(uint32_t value) {
    return value >> slotBits;
}
}  // namespace handle_layout

}  // namespace nql::doc
