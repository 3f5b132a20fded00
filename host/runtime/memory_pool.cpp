/*
 * Serves each request from zero-filled heap memory and records it in a map keyed by the pointer
 * handed out, one map for blocks and one for handles. Release and query calls look the pointer up
 * there first, so one that is not recorded gets an error or a neutral answer and never reaches
 * free(). What is still recorded when the pool is destroyed is freed with it.
 */
#include "host/runtime/memory_pool.h"

#include <cstdlib>

namespace nql::host {

MemoryPool::~MemoryPool() {
    for (auto& [block, info] : blocks_) std::free(block);
    for (auto& [handle, size] : handles_) {
        std::free(*handle);
        delete handle;
    }
}

NqlResult MemoryPool::allocateBlock(int32_t size, const char* name, void** block) {
    if (block == nullptr) return kBadParameterCode;
    *block = nullptr;
    if (size < 0 || size > kMaxAllocation) return kHostOutOfMemory;
    // Size 0 still takes one byte, so that it gets a distinct non-null pointer to serve as its
    // key; the recorded size stays 0.
    void* memory = std::calloc(1, size == 0 ? 1 : static_cast<size_t>(size));
    if (memory == nullptr) return kHostOutOfMemory;
    blocks_[memory] = Block{size, name != nullptr ? name : ""};
    *block = memory;
    return kNoError;
}

NqlResult MemoryPool::freeBlock(void* block) {
    auto found = blocks_.find(block);
    // Null ends here too, since it is never recorded.
    if (found == blocks_.end()) return kBadParameterCode;
    std::free(block);
    blocks_.erase(found);
    return kNoError;
}

std::string MemoryPool::blockName(const void* block) const {
    auto found = blocks_.find(const_cast<void*>(block));
    return found == blocks_.end() ? std::string() : found->second.name;
}

std::vector<void*> MemoryPool::blocksNamed(const std::string& name) const {
    std::vector<void*> found;
    // The order is that of the map's addresses, not of allocation.
    for (const auto& [block, info] : blocks_) {
        if (info.name == name) found.push_back(block);
    }
    return found;
}

NqlResult MemoryPool::newHandle(int32_t size, MemoryHandle* handle) {
    if (handle == nullptr) return kBadParameterCode;
    *handle = nullptr;
    if (size < 0 || size > kMaxAllocation) return kHostOutOfMemory;
    void* memory = std::calloc(1, size == 0 ? 1 : static_cast<size_t>(size));
    if (memory == nullptr) return kHostOutOfMemory;
    // A handle is the address of this separate cell, which holds the memory's address, so
    // releasing it takes both a free and a delete.
    auto* cell = new void*(memory);
    handles_[cell] = size;
    *handle = cell;
    return kNoError;
}

NqlResult MemoryPool::disposeHandle(MemoryHandle handle) {
    auto found = handles_.find(handle);
    if (found == handles_.end()) return kBadParameterCode;
    std::free(*handle);
    delete handle;
    handles_.erase(found);
    return kNoError;
}

int32_t MemoryPool::handleSize(MemoryHandle handle) const {
    auto found = handles_.find(handle);
    // -1 marks an unknown handle, because 0 is a valid size.
    return found == handles_.end() ? -1 : found->second;
}

}  // namespace nql::host
