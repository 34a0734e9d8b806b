// Counts every heap allocation the main thread of a benchmark executable
// makes: the game's through operator new, and the libraries' (Box2D among
// them) that call malloc directly. The storage's background writer is not
// counted: it does not run inside a frame. Include it in exactly one source
// file of a benchmark.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace gb::bench {
/// Allocations of the main thread since the program started. Per thread, so
/// other threads neither count nor race on it (each has its own, unread).
inline thread_local size_t g_allocations = 0;
/// Set on the main thread only: which thread calls the tracer.
inline thread_local bool g_mainThread = false;
/// Marks the thread that runs before main (the main thread) as counted.
inline const bool g_markedMain = (g_mainThread = true);
/// Called after every counted allocation when set (a benchmark's tracer; it
/// must not allocate itself, or must guard against re-entry).
inline void (*g_onAllocation)() = nullptr;

inline void CountAllocation() {
    ++g_allocations;
    if (g_onAllocation && g_mainThread) g_onAllocation();
}
}  // namespace gb::bench

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept {
    gb::bench::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    gb::bench::CountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
    gb::bench::CountAllocation();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
}

void* operator new(size_t size) {
    gb::bench::CountAllocation();
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    gb::bench::CountAllocation();
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
