#pragma once
// Every allocation the physics library makes goes through these pools: blocks of power-of-two
// sizes from 16 bytes to 64 KB kept on free lists, so that a pair of bodies that starts or stops
// touching mid-race reuses memory instead of calling the heap. Bigger blocks (mesh trees, built
// with their scene) go to the heap directly.
//
// The pools are installed before the first physics object is made and stay for the process; a
// physics world tops them up when its scene starts running, so that its frames find blocks ready.
#include <cstddef>
#include <cstdint>

namespace qr {

struct BulletPoolStats {
    int64_t blocksInUse = 0;
    int64_t heapCalls = 0;      // chunks carved and big blocks, since the process started
    int64_t bytesReserved = 0;  // in chunks, used or free
};

class BulletPools {
public:
    static constexpr int kClasses = 13;  // 16 B .. 64 KB
    static constexpr size_t kSmallest = 16;
    static constexpr size_t kLargest = kSmallest << (kClasses - 1);

    // Routes the physics library's allocations here; safe to call often.
    static void install();
    // Makes sure each size class has at least its ready count of free blocks.
    static void topUp();
    static BulletPoolStats stats();

    // The allocator itself, for tests: `alignment` up to 16.
    static void* allocate(size_t size, int alignment);
    static void release(void* p);
};

}  // namespace qr
