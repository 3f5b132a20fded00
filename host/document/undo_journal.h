// What an undo transaction records: each change once, the first time an object or list changes
// within the transaction, so the cost of a transaction and of taking it back grows with the
// number of things changed, not with how often they changed.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "host/document/boxed.h"
#include "host/document/object_store.h"
#include "host/document/paint_style.h"

namespace nql::doc {

// The ordered lists of the document.
enum class ListId : uint8_t { art, gradients, swatches, artStyles, symbols, views };
inline constexpr size_t listCount = 6;

// An object made in the transaction: taking back frees it, undo detaches it, redo brings it back.
// Each entry has a constructor, as std::variant's in-place construction needs one before C++20's
// parenthesised aggregates (which clang 14 lacks).
struct CreatedEntry {
    explicit CreatedEntry(uint32_t h) : handle(h) {}
    uint32_t handle;
};
// An object that existed and was removed: it stays detached so that undo can bring it back.
struct RemovedEntry {
    explicit RemovedEntry(uint32_t h) : handle(h) {}
    uint32_t handle;
};
// An object that existed and changed: its value before the change. Undo and redo swap it with
// the slot's value, so the same entry serves both directions.
struct ModifiedEntry {
    ModifiedEntry(uint32_t h, Object s) : handle(h), saved(std::move(s)) {}
    uint32_t handle;
    Object saved;
};
// An entry put into (or taken out of) a list at an index: undo takes it out (puts it back).
// Entries are recorded one by one, so a change to a long list records only itself.
struct ListEntry {
    ListEntry(ListId l, bool i, uint32_t at, uint32_t h)
        : list(l), inserted(i), index(at), handle(h) {}
    ListId list;
    bool inserted;
    uint32_t index;
    uint32_t handle;
};
struct CurrentStyleEntry {
    explicit CurrentStyleEntry(Boxed<PaintStyle> s) : saved(std::move(s)) {}
    Boxed<PaintStyle> saved;
};

using JournalEntry =
    std::variant<CreatedEntry, RemovedEntry, ModifiedEntry, ListEntry, CurrentStyleEntry>;

// One transaction's changes, in the order they were made; one step of the undo history.
using UndoStep = std::vector<JournalEntry>;

}  // namespace nql::doc
