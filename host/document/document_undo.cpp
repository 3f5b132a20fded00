// The undo transaction of a filter call and the history of closed transactions.
#include <utility>

#include "host/document/document.h"

namespace nql::doc {
namespace {

// Joins several lambdas into one visitor. The using declaration puts their call operators into one
// overload set, so std::visit picks the lambda by entry type, and an entry type without a lambda
// does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

Status Document::beginTransaction() {
    // Transactions do not nest: a second one is refused and the open one goes on unchanged.
    if (open_) return Error::transactionOpen;
    ++epoch_;
    open_.emplace();
    return {};
}

Status Document::takeBackTransaction() {
    if (!open_) return Error::noTransaction;
    // Created objects are freed here, not detached, because a taken-back change goes to no redo
    // step.
    revert(*open_, true);
    // After the revert each saved box holds the value just undone. Nothing will redo it, so its
    // storage goes to the store for the next objects of that type.
    for (JournalEntry& entry : *open_) {
        if (auto* modified = std::get_if<ModifiedEntry>(&entry))
            store_.keepStorage(std::move(modified->saved));
    }
    // The journal is emptied but the transaction stays open, so changes can follow at once and
    // commitTransaction is still needed.
    open_->clear();
    // Whatever was recorded is back as it was; the next change must record it again.
    ++epoch_;
    return {};
}

Status Document::commitTransaction() {
    if (!open_) return Error::noTransaction;
    UndoStep step = std::move(*open_);
    open_.reset();
    // Kept storage serves only rebuilding within one transaction, so it is dropped even when the
    // step turns out empty.
    store_.dropKeptStorage();
    // A transaction that recorded nothing adds no undo step and leaves the redo steps usable.
    if (step.empty()) return {};
    // Redo steps hold the handles of objects that undo detached. They must be discarded before the
    // list is cleared, or those slots would stay taken with nothing left to free them.
    for (const UndoStep& undone : redoSteps_) discard(undone);
    redoSteps_.clear();
    undoSteps_.push_back(std::move(step));
    return {};
}

Status Document::undo() {
    if (open_) return Error::transactionOpen;
    if (undoSteps_.empty()) return Error::nothingToUndo;
    UndoStep step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    // With freeCreated false, created objects are only detached, so redo can bring them back under
    // the same handles.
    revert(step, false);
    redoSteps_.push_back(std::move(step));
    return {};
}

Status Document::redo() {
    if (open_) return Error::transactionOpen;
    if (redoSteps_.empty()) return Error::nothingToRedo;
    UndoStep step = std::move(redoSteps_.back());
    redoSteps_.pop_back();
    reapply(step);
    undoSteps_.push_back(std::move(step));
    return {};
}

void Document::beforeUnrecordedChange() {
    // Steps are replayed against the state they left behind. A change that no step records would
    // break that match, so the whole history goes.
    if (!undoSteps_.empty() || !redoSteps_.empty()) clearHistory();
}

void Document::clearHistory() {
    // Detached objects sit on both sides: those an undo step removed and those an undone step
    // created. Both lists therefore have to be discarded.
    for (const UndoStep& step : undoSteps_) discard(step);
    for (const UndoStep& step : redoSteps_) discard(step);
    undoSteps_.clear();
    redoSteps_.clear();
}

// Objects that only a dropped step could bring back are detached; nothing else needs them.
void Document::discard(const UndoStep& step) {
    auto releaseDetached = [&](uint32_t handle) {
        const Slot* slot = store_.slot(handle);
        // The state decides, not the entry: an object created by a step and still live must
        // survive. One both created and removed in the step is met twice, and the second time its
        // slot is already free and is passed over.
        if (slot && slot->state == SlotState::detached) store_.release(handle);
    };
    for (const JournalEntry& entry : step) {
        if (const auto* created = std::get_if<CreatedEntry>(&entry)) {
            releaseDetached(created->handle);
        } else if (const auto* removed = std::get_if<RemovedEntry>(&entry)) {
            releaseDetached(removed->handle);
        }
    }
}

// Last change first. Swapping keeps the values of the undone state in the step, for redo.
void Document::revert(UndoStep& step, bool freeCreated) {
    styleNamesValid_ = false;
    ++objectChanges_;
    // Order matters when one object has two entries. With values A, B, C the entries save A and B;
    // going backwards the object becomes B, then A, and the entries are left with B and C, which
    // reapply swaps in going forwards.
    for (auto entry = step.rbegin(); entry != step.rend(); ++entry) {
        std::visit(Overloaded{
                       [&](CreatedEntry& e) {
                           if (freeCreated) {
                               store_.release(e.handle, true);
                           } else {
                               store_.setState(e.handle, SlotState::detached);
                           }
                       },
                       [&](RemovedEntry& e) { store_.setState(e.handle, SlotState::live); },
                       [&](ModifiedEntry& e) {
                           if (Slot* slot = store_.slot(e.handle)) std::swap(slot->object, e.saved);
                       },
                       [&](ListEntry& e) { applyListEntry(e, false); },
                       [&](CurrentStyleEntry& e) { std::swap(currentStyle_, e.saved.get()); },
                   },
                   *entry);
    }
}

void Document::reapply(UndoStep& step) {
    styleNamesValid_ = false;
    ++objectChanges_;
    // Runs first change to last, the mirror of revert, and the swaps put the older values back
    // into the step for the next undo.
    for (JournalEntry& entry : step) {
        std::visit(Overloaded{
                       [&](CreatedEntry& e) { store_.setState(e.handle, SlotState::live); },
                       [&](RemovedEntry& e) { store_.setState(e.handle, SlotState::detached); },
                       [&](ModifiedEntry& e) {
                           if (Slot* slot = store_.slot(e.handle)) std::swap(slot->object, e.saved);
                       },
                       [&](ListEntry& e) { applyListEntry(e, true); },
                       [&](CurrentStyleEntry& e) { std::swap(currentStyle_, e.saved.get()); },
                   },
                   entry);
    }
}

}  // namespace nql::doc
