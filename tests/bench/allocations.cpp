#include "tests/bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t allocation_count = 0;
}  // namespace

std::size_t allocations_so_far() { return allocation_count; }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocation_count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
