// The recording helpers of Document, shared by its source files. Every change to the document
// goes through create, edit, destroy, insertIntoList or removeFromList, which record it in the open
// transaction.
#pragma once

#include "host/document/document.h"

namespace nql::doc {

template <class T, class Write>
Result<HandleFor<T>> Document::createWith(Write write) {
    if (!open_) beforeUnrecordedChange();
    ++objectChanges_;
    Boxed<T> box = store_.storageFor<T>();
    write(box.get());
    Result<uint32_t> handle = store_.add(Object(std::move(box)), epoch_);
    if (!handle) return handle.error();
    if (open_) open_->emplace_back(std::in_place_type<CreatedEntry>, *handle);
    return HandleFor<T>{*handle};
}

template <class T>
Result<HandleFor<T>> Document::create(T object) {
    return createWith<T>([&](T& stored) { stored = std::move(object); });
}

template <ObjectKind K>
ObjectOf<K>* Document::edit(Handle<K> handle) {
    if (!store_.find(handle)) return nullptr;
    Slot& slot = *store_.slot(handle.value);
    ++objectChanges_;
    if (!open_) {
        beforeUnrecordedChange();
    } else if (slot.touched != epoch_) {
        // Copied into kept storage, whose vectors have room from an earlier preview.
        Boxed<ObjectOf<K>> saved = store_.storageFor<ObjectOf<K>>();
        saved.get() = std::get<Boxed<ObjectOf<K>>>(slot.object).get();
        open_->emplace_back(std::in_place_type<ModifiedEntry>, handle.value,
                            Object(std::move(saved)));
        slot.touched = epoch_;
    }
    return &std::get<Boxed<ObjectOf<K>>>(slot.object).get();
}

template <ObjectKind K>
Result<Handle<K>> Document::entryAt(ListId id, size_t index) const {
    const std::vector<uint32_t>& entries = list(id);
    if (index >= entries.size()) return Error::outOfRange;
    return Handle<K>{entries[index]};
}

template <ObjectKind K, class Write>
Result<Handle<K>> Document::addToListWith(ListId id, Write write, size_t index) {
    if (index != atEnd && index > list(id).size()) return Error::outOfRange;
    Result<Handle<K>> handle = createWith<ObjectOf<K>>(write);
    if (!handle) return handle;
    insertIntoList(id, index, handle->value);
    return handle;
}

template <ObjectKind K>
Result<Handle<K>> Document::addToList(ListId id, ObjectOf<K> object, size_t index) {
    return addToListWith<K>(
        id, [&](ObjectOf<K>& stored) { stored = std::move(object); }, index);
}

}  // namespace nql::doc
