// The memory the host lends: tracked blocks and handles, foreign pointers refused.
#include <gtest/gtest.h>

#include "host/runtime/memory_pool.h"

namespace nql::host {
namespace {

// A block can be freed once. A second free, or a pointer the pool did not lend, such as that of a
// local variable, is refused with an error code.
TEST(MemoryPoolTest, BlocksAreZeroedNamedAndFreedOnce) {
    MemoryPool pool;
    void* block = nullptr;
    ASSERT_EQ(pool.allocateBlock(16, "globals", &block), kNoError);
    EXPECT_EQ(static_cast<unsigned char*>(block)[15], 0);
    EXPECT_EQ(pool.blockName(block), "globals");
    EXPECT_EQ(pool.freeBlock(block), kNoError);
    EXPECT_EQ(pool.freeBlock(block), kBadParameterCode);
    int local = 0;
    EXPECT_EQ(pool.freeBlock(&local), kBadParameterCode);
}

TEST(MemoryPoolTest, ImpossibleSizesFailAsOutOfMemory) {
    MemoryPool pool;
    // One size below zero and one just above the limit. The limit must stay below the largest int,
    // or adding 1 would overflow.
    for (int32_t size : {-1, MemoryPool::kMaxAllocation + 1}) {
        // Starts non-null, so the check below proves that the failed call cleared it.
        void* block = &pool;
        EXPECT_EQ(pool.allocateBlock(size, "x", &block), kHostOutOfMemory) << size;
        EXPECT_EQ(block, nullptr);
        MemoryHandle handle = nullptr;
        EXPECT_EQ(pool.newHandle(size, &handle), kHostOutOfMemory) << size;
        EXPECT_EQ(handle, nullptr);
    }
}

TEST(MemoryPoolTest, HandlesPointAtTheirBlockAndAreDisposedOnce) {
    MemoryPool pool;
    MemoryHandle handle = nullptr;
    ASSERT_EQ(pool.newHandle(308, &handle), kNoError);
    ASSERT_NE(*handle, nullptr);
    EXPECT_EQ(pool.handleSize(handle), 308);
    EXPECT_EQ(pool.disposeHandle(handle), kNoError);
    EXPECT_EQ(pool.disposeHandle(handle), kBadParameterCode);
    // The refused second disposal must leave the count at zero.
    EXPECT_EQ(pool.handleCount(), 0u);
}

}  // namespace
}  // namespace nql::host
