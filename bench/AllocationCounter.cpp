/*
 * Routes the program's operator new and delete through malloc and free, adding one to a shared
 * counter on each call to either new, even a call that then throws.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace lbbench {
std::atomic<uint64_t> gAllocations{0};
}

void* operator new(std::size_t n) {
    lbbench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory here, so a zero size
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    lbbench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
