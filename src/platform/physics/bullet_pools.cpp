#include "platform/physics/bullet_pools.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

namespace qr {

namespace {

constexpr uint32_t kMagic = 0x51524230u;
constexpr int kDirect = -1;  // a block straight from the heap
constexpr size_t kHeader = 16;

// Free blocks each class keeps ready for a running scene: many small ones for the contact pairs
// and arrays that come and go as bodies touch, a few of the larger array sizes.
constexpr std::array<int, BulletPools::kClasses> kReady{64, 64, 64, 64, 64, 64, 64, 8, 8, 8, 8, 2, 2};
// Blocks carved from the heap at a time when a class runs dry.
constexpr std::array<int, BulletPools::kClasses> kChunk{256, 128, 128, 64, 64, 32, 32, 8, 8, 4, 4, 2, 2};

// 16 bytes with 32-bit pointers too (the browser build), so blocks after it stay 16-aligned.
struct alignas(kHeader) Header {
    uint32_t magic;
    int32_t sizeClass;
    void* base;  // what the heap returned, for direct blocks
};
static_assert(sizeof(Header) == kHeader);

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex lock;
    std::array<FreeBlock*, BulletPools::kClasses> free{};
    std::array<int, BulletPools::kClasses> freeCount{};
    BulletPoolStats stats;
};

// Never destroyed: physics objects in static storage may be freed after it would be.
Pools& pools() {
    static Pools* p = new Pools;
    return *p;
}

size_t classSize(int c) { return BulletPools::kSmallest << c; }

int classOf(size_t size) {
    int c = 0;
    while (classSize(c) < size) ++c;
    return c;
}

// Adds `count` blocks of class `c` to its free list from one heap chunk. Caller holds the lock.
bool carve(Pools& p, int c, int count) {
    const size_t stride = kHeader + classSize(c);
    auto* chunk = static_cast<unsigned char*>(std::malloc(stride * static_cast<size_t>(count)));
    if (!chunk) return false;
    ++p.stats.heapCalls;
    p.stats.bytesReserved += static_cast<int64_t>(stride) * count;
    for (int i = 0; i < count; ++i) {
        unsigned char* block = chunk + stride * static_cast<size_t>(i);
        auto* h = reinterpret_cast<Header*>(block);
        *h = Header{kMagic, c, nullptr};
        auto* f = reinterpret_cast<FreeBlock*>(block + kHeader);
        f->next = p.free[static_cast<size_t>(c)];
        p.free[static_cast<size_t>(c)] = f;
    }
    p.freeCount[static_cast<size_t>(c)] += count;
    return true;
}

void* direct(Pools& p, size_t size, size_t alignment) {
    // The header sits just below the returned pointer, which keeps the requested alignment.
    const size_t lead = alignment > kHeader ? alignment : kHeader;
    auto* base = static_cast<unsigned char*>(std::malloc(lead + size + alignment));
    if (!base) return nullptr;
    auto addr = reinterpret_cast<uintptr_t>(base) + lead;
    addr = (addr + alignment - 1) & ~(static_cast<uintptr_t>(alignment) - 1);
    auto* user = reinterpret_cast<unsigned char*>(addr);
    *reinterpret_cast<Header*>(user - kHeader) = Header{kMagic, kDirect, base};
    ++p.stats.heapCalls;
    ++p.stats.blocksInUse;
    return user;
}

void* alignedAllocate(size_t size, int alignment) { return BulletPools::allocate(size, alignment); }
void alignedRelease(void* p) { BulletPools::release(p); }
void* plainAllocate(size_t size) { return BulletPools::allocate(size, 16); }

}  // namespace

void BulletPools::install() {
    static const bool installed = [] {
        pools();
        btAlignedAllocSetCustomAligned(alignedAllocate, alignedRelease);
        btAlignedAllocSetCustom(plainAllocate, alignedRelease);
        return true;
    }();
    (void)installed;
}

void BulletPools::topUp() {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    for (int c = 0; c < kClasses; ++c) {
        const int missing = kReady[static_cast<size_t>(c)] - p.freeCount[static_cast<size_t>(c)];
        if (missing > 0) carve(p, c, std::max(missing, kChunk[static_cast<size_t>(c)]));
    }
}

BulletPoolStats BulletPools::stats() {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.stats;
}

void* BulletPools::allocate(size_t size, int alignment) {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : kHeader;
    if (size > kLargest || align > kHeader) return direct(p, size, align);
    const int c = classOf(size);
    const auto k = static_cast<size_t>(c);
    if (!p.free[k] && !carve(p, c, kChunk[k])) return nullptr;
    FreeBlock* f = p.free[k];
    p.free[k] = f->next;
    --p.freeCount[k];
    ++p.stats.blocksInUse;
    return f;
}

void BulletPools::release(void* ptr) {
    if (!ptr) return;
    auto* user = static_cast<unsigned char*>(ptr);
    const Header h = *reinterpret_cast<const Header*>(user - kHeader);
    if (h.magic != kMagic) {
        // Made by the library's own allocator before the pools were installed: it keeps the
        // heap's pointer just below the block.
        std::free(reinterpret_cast<void**>(ptr)[-1]);
        return;
    }
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    --p.stats.blocksInUse;
    if (h.sizeClass == kDirect) {
        std::free(h.base);
        return;
    }
    const auto k = static_cast<size_t>(h.sizeClass);
    auto* f = reinterpret_cast<FreeBlock*>(user);
    f->next = p.free[k];
    p.free[k] = f;
    ++p.freeCount[k];
}

}  // namespace qr
