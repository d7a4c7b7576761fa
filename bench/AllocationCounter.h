// AllocationCounter: counts every allocation made through operator new in a benchmark
// program (libraries that call malloc directly, such as Bullet, Mesa and SDL, are not
// seen). Include it in exactly one file of the program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline long Allocations() { return allocations.load(std::memory_order_relaxed); }

// The most allocations that any one of `calls` calls of `work` made.
template <class Work>
long MostAllocationsPerCall(int calls, Work&& work) {
    long most = 0;
    for (int i = 0; i < calls; ++i) {
        const long before = Allocations();
        work();
        const long made = Allocations() - before;
        if (made > most) most = made;
    }
    return most;
}
}  // namespace bench

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes these replacements for mismatched pairs; they are the matching ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
