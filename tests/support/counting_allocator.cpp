/*
 * Replaces the global operator new and delete with versions on malloc and free that count
 * allocations per thread. Building a CountAllocations zeroes the count and switches counting on,
 * its destructor switches it off, and count() reads the calling thread's total. The state belongs
 * to the thread, not the object: an inner object restarts the count of an outer one and stops it
 * when it ends.
 */
#include "support/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: a system library's worker threads do not count against the
// thread under test.
thread_local bool s_counting = false;
thread_local std::size_t s_count = 0;

void* Allocate(std::size_t size) {
    // Counted before malloc is tried, so a request that fails counts too.
    if (s_counting) ++s_count;
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // asked for.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (s_counting) ++s_count;
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment for aligned_alloc: 100 bytes at alignment
    // 64 become 163 / 64 * 64 = 128.
    const std::size_t rounded = (size == 0 ? 1 : size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded)) return p;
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
// The nothrow and aligned forms too, so that every allocation that reaches
// operator delete above came from malloc (system libraries use them).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Does not go through Allocate, whose bad_alloc would end the program in a noexcept function;
    // a failure is returned as null.
    if (s_counting) ++s_count;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (s_counting) ++s_count;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
