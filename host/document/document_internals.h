// The recording helpers of Document, shared by its source files. Every change to the document
// goes through create, edit, destroy or editList, which record it in the open transaction.
#pragma once

#include "host/document/document.h"

namespace nql::doc {

template <class T>
Result<HandleFor<T>> Document::create(T object) {
    if (!open_) beforeUnrecordedChange();
    Result<uint32_t> handle = store_.add(Object(std::move(object)), epoch_);
    if (!handle) return handle.error();
    if (open_) open_->emplace_back(std::in_place_type<CreatedEntry>, *handle);
    return HandleFor<T>{*handle};
}

template <ObjectKind K>
ObjectOf<K>* Document::edit(Handle<K> handle) {
    if (!store_.find(handle)) return nullptr;
    Slot& slot = *store_.slot(handle.value);
    if (!open_) {
        beforeUnrecordedChange();
    } else if (slot.touched != epoch_) {
        open_->emplace_back(std::in_place_type<ModifiedEntry>, handle.value, slot.object);
        slot.touched = epoch_;
    }
    return std::get_if<ObjectOf<K>>(&slot.object);
}

template <ObjectKind K>
Result<Handle<K>> Document::entryAt(ListId id, size_t index) const {
    const std::vector<uint32_t>& entries = list(id);
    if (index >= entries.size()) return Error::outOfRange;
    return Handle<K>{entries[index]};
}

template <ObjectKind K>
Result<Handle<K>> Document::addToList(ListId id, ObjectOf<K> object, size_t index) {
    if (index != atEnd && index > list(id).size()) return Error::outOfRange;
    Result<Handle<K>> handle = create(std::move(object));
    if (!handle) return handle;
    std::vector<uint32_t>& entries = editList(id);
    entries.insert(index == atEnd ? entries.end() : entries.begin() + index, handle->value);
    return handle;
}

}  // namespace nql::doc
