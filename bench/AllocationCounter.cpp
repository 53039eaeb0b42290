#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> sAllocations{0};
}  // namespace

long AllocationCount()
{
    return sAllocations.load();
}

// Kept out of line: inlined into their callers, GCC takes the free() for a mismatched delete.
__attribute__((noinline)) void* operator new(size_t size)
{
    ++sAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
