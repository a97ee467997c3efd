#pragma once
// Counts every heap call of the program (malloc, calloc, realloc, the aligned forms, and through
// them operator new), by whose code made it: the game's own (this executable) or a shared library's
// (named by its file, e.g. libBulletCollision.so.3.24). Include it in exactly one file of a
// benchmark program. Counting is off until HeapCounter::start(); while off the calls cost nothing
// extra. Replaces the C library's entry points, so it works on glibc only.
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace heap_counter {

constexpr int kMaxCallers = 64;

struct Tally {
    long calls = 0;
    // Calls by the first frame outside the C and C++ runtimes: "game" or a library's file name.
    const char* names[kMaxCallers] = {};
    long counts[kMaxCallers] = {};
};

inline std::atomic<bool> gOn{false};
inline thread_local bool gInside = false;
inline Tally gTally;

inline bool runtimeFrame(const char* file) {
    const char* base = std::strrchr(file, '/');
    base = base ? base + 1 : file;
    return std::strncmp(base, "libc.so", 7) == 0 || std::strncmp(base, "libstdc++", 9) == 0 ||
           std::strncmp(base, "libgcc_s", 8) == 0 || std::strncmp(base, "ld-linux", 8) == 0;
}

// Frame 0 is this function and frame 1 the replaced entry point; the caller comes after them.
__attribute__((noinline)) inline void note() {
    if (!gOn.load(std::memory_order_relaxed) || gInside) return;
    gInside = true;
    ++gTally.calls;
    void* frames[24];
    const int n = backtrace(frames, 24);
    const char* who = "unknown";
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&note), &self);
    for (int i = 2; i < n; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        if (info.dli_fbase == self.dli_fbase) {
            who = "game";
            break;
        }
        if (runtimeFrame(info.dli_fname)) continue;
        const char* base = std::strrchr(info.dli_fname, '/');
        who = base ? base + 1 : info.dli_fname;
        break;
    }
    for (int k = 0; k < kMaxCallers; ++k) {
        if (!gTally.names[k]) gTally.names[k] = who;
        if (gTally.names[k] == who || std::strcmp(gTally.names[k], who) == 0) {
            ++gTally.counts[k];
            break;
        }
    }
    gInside = false;
}

}  // namespace heap_counter

extern "C" {
void* malloc(size_t n) noexcept {
    heap_counter::note();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) noexcept {
    heap_counter::note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) noexcept {
    heap_counter::note();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) noexcept {
    heap_counter::note();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    heap_counter::note();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    heap_counter::note();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}

struct HeapCounter {
    // Starts counting from zero. The first call also loads the unwinder, which allocates.
    static void start() {
        void* warm[2];
        backtrace(warm, 2);
        heap_counter::gTally = heap_counter::Tally{};
        heap_counter::gOn.store(true);
    }
    static void stop() { heap_counter::gOn.store(false); }
    static long calls() { return heap_counter::gTally.calls; }
    // Calls so far by caller, e.g. {"game": 3, "libBulletCollision.so.3.24": 1}.
    static std::map<std::string, long> byCaller() {
        const bool was = heap_counter::gOn.exchange(false);
        std::map<std::string, long> out;
        for (int k = 0; k < heap_counter::kMaxCallers && heap_counter::gTally.names[k]; ++k)
            out[heap_counter::gTally.names[k]] = heap_counter::gTally.counts[k];
        heap_counter::gOn.store(was);
        return out;
    }
};
