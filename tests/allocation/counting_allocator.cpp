/*
 * Replaces the global operator new and delete with malloc and free, and counts the calls to new
 * while a CountAllocations lives. The switch and count are shared, so counters must not overlap;
 * direct malloc calls go uncounted.
 */
#include "counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

bool s_counting = false;
std::size_t s_count = 0;

void* Allocate(std::size_t size) {
    if (s_counting) ++s_count;
    // malloc(0) may return null, which would look like a failure.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

CountAllocations::CountAllocations() {
    s_count = 0;
    s_counting = true;
}

CountAllocations::~CountAllocations() { s_counting = false; }

std::size_t CountAllocations::count() const { return s_count; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
