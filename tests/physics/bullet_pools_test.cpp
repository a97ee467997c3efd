// The physics library's allocations: aligned blocks from size-class pools, reused once released,
// big ones from the heap, and blocks the library made before the pools took over freed its way.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/physics/bullet_pools.h"

namespace qr {
namespace {

bool aligned(const void* p, size_t a) { return reinterpret_cast<uintptr_t>(p) % a == 0; }

TEST(BulletPools, BlocksAreAlignedWritableAndReusedOnceReleased) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{16}, size_t{17}, size_t{1000}, BulletPools::kLargest}) {
        SCOPED_TRACE(size);
        void* a = BulletPools::allocate(size, 16);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(aligned(a, 16));
        std::memset(a, 0xab, size);
        BulletPools::release(a);
        // The class's free list hands the same block out next.
        void* b = BulletPools::allocate(size, 16);
        EXPECT_EQ(a, b);
        BulletPools::release(b);
    }
}

TEST(BulletPools, BlocksInUseStayApartAndComeBack) {
    const int64_t before = BulletPools::stats().blocksInUse;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 300; ++i) {
        auto* p = static_cast<unsigned char*>(BulletPools::allocate(48, 16));
        std::memset(p, i & 0xff, 48);
        blocks.push_back(p);
    }
    EXPECT_EQ(BulletPools::stats().blocksInUse, before + 300);
    for (size_t i = 0; i < blocks.size(); ++i)
        for (int k = 0; k < 48; ++k) ASSERT_EQ(blocks[i][k], i & 0xff) << "block " << i << " was overwritten";
    for (unsigned char* p : blocks) BulletPools::release(p);
    EXPECT_EQ(BulletPools::stats().blocksInUse, before);
}

TEST(BulletPools, BigAndOverAlignedBlocksComeFromTheHeap) {
    const int64_t calls = BulletPools::stats().heapCalls;
    void* big = BulletPools::allocate(BulletPools::kLargest + 1, 16);
    void* wide = BulletPools::allocate(100, 64);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(aligned(big, 16));
    EXPECT_TRUE(aligned(wide, 64));
    std::memset(big, 1, BulletPools::kLargest + 1);
    std::memset(wide, 2, 100);
    EXPECT_EQ(BulletPools::stats().heapCalls, calls + 2);
    BulletPools::release(big);
    BulletPools::release(wide);
}

TEST(BulletPools, TheLibraryAllocatesThroughThemOnceInstalled) {
    BulletPools::install();
    const int64_t before = BulletPools::stats().blocksInUse;
    void* p = btAlignedAlloc(200, 16);
    EXPECT_EQ(BulletPools::stats().blocksInUse, before + 1);
    btAlignedFree(p);
    EXPECT_EQ(BulletPools::stats().blocksInUse, before);
}

TEST(BulletPools, ABlockTheLibraryMadeItselfIsFreedItsWay) {
    // The library's own aligned layout: the heap's pointer just below the aligned block.
    auto* raw = static_cast<unsigned char*>(std::malloc(64 + 32 + sizeof(void*)));
    auto addr = (reinterpret_cast<uintptr_t>(raw) + 16 + sizeof(void*) + 15) & ~uintptr_t{15};
    auto* block = reinterpret_cast<unsigned char*>(addr);
    std::memset(raw, 0, static_cast<size_t>(block - raw));
    reinterpret_cast<void**>(block)[-1] = raw;
    const int64_t before = BulletPools::stats().blocksInUse;
    BulletPools::release(block);  // would crash or corrupt the pools if taken for one of theirs
    EXPECT_EQ(BulletPools::stats().blocksInUse, before);
}

}  // namespace
}  // namespace qr
