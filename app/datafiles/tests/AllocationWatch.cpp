/*
 * Replaces the global allocation and free functions with malloc and free wrappers that track the
 * largest single request, which the fuzz tests read and reset.
 */
#include "AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> gLargestAllocation{0};

void* Allocate(std::size_t size) {
    std::size_t largest = gLargestAllocation.load(std::memory_order_relaxed);
    // On a failed exchange `largest` is reloaded, and the loop ends once `size` is no longer
    // larger than the stored maximum.
    while (size > largest && !gLargestAllocation.compare_exchange_weak(largest, size)) {
    }
    // A request for zero bytes still asks malloc for one, so that a null from malloc always means
    // failure and throws bad_alloc.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace cvx::fuzztest {

std::size_t LargestAllocation() { return gLargestAllocation.load(); }
void ResetLargestAllocation() { gLargestAllocation = 0; }

}  // namespace cvx::fuzztest
