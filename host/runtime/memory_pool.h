// The memory the host lends to plug-ins: named blocks and relocatable handles. Every allocation
// is tracked, so freeing a foreign pointer is refused and leaks can be counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/api/references.h"
#include "shell/api/result_codes.h"

namespace nql::host {

class MemoryPool {
  public:
    MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;
    ~MemoryPool();

    // Blocks are zero-filled; kHostOutOfMemory for a size below 0 or one that cannot be had.
    NqlResult allocateBlock(int32_t size, const char* name, void** block);
    NqlResult freeBlock(void* block);
    bool ownsBlock(const void* block) const { return blocks_.count(const_cast<void*>(block)) != 0; }
    std::string blockName(const void* block) const;
    size_t blockCount() const { return blocks_.size(); }
    std::vector<void*> blocksNamed(const std::string& name) const;

    NqlResult newHandle(int32_t size, MemoryHandle* handle);
    NqlResult disposeHandle(MemoryHandle handle);
    bool ownsHandle(MemoryHandle handle) const { return handles_.count(handle) != 0; }
    int32_t handleSize(MemoryHandle handle) const;
    size_t handleCount() const { return handles_.size(); }

    // Largest single allocation granted; larger requests fail as out of memory.
    static constexpr int32_t kMaxAllocation = 256 * 1024 * 1024;

  private:
    struct Block {
        int32_t size;
        std::string name;
    };
    std::map<void*, Block> blocks_;
    std::map<MemoryHandle, int32_t> handles_;
};

}  // namespace nql::host
