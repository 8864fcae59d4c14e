/*
 * Replaces the global new and delete operators with versions built on malloc, aligned_alloc and
 * free, so a test can count or refuse the allocations of its own thread. Every form of new passes
 * through Admit, which reads thread-local state that the two scope classes switch on in their
 * constructors and off in their destructors. That state is one set per thread, so two objects of
 * the same class must not overlap on a thread.
 */
#include "support/counting_allocator.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: a system library's worker threads do not count against the
// thread under test.
thread_local bool s_counting = false;
thread_local std::size_t s_count = 0;
// The largest size_t, so the size test in Admit passes for ordinary requests while no limit is
// set.
constexpr std::size_t kRefuseNone = static_cast<std::size_t>(-1);
thread_local std::size_t s_refuseFrom = kRefuseNone;
thread_local std::size_t s_refused = 0;

// Counts the call; false when it is to be refused.
bool Admit(std::size_t size) {
    // Counted before the limit is checked, so a refused request adds to both s_count and
    // s_refused.
    if (s_counting) ++s_count;
    if (size < s_refuseFrom) return true;
    ++s_refused;
    return false;
}

void* Allocate(std::size_t size) {
    if (!Admit(size)) throw std::bad_alloc();
    // malloc(0) may return null, which would pass for exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (!Admit(size)) throw std::bad_alloc();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 give 35 / 16 * 16 = 32.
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

RefuseAllocationsFrom::RefuseAllocationsFrom(std::size_t bytes) {
    s_refused = 0;
    s_refuseFrom = bytes;
}

RefuseAllocationsFrom::~RefuseAllocationsFrom() { s_refuseFrom = kRefuseNone; }

std::size_t RefuseAllocationsFrom::refused() const { return s_refused; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow and aligned forms too, so that every allocation that reaches
// operator delete above came from malloc (system libraries use them).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Calls Admit directly, since an exception thrown by Allocate would end the program in a
    // noexcept function.
    return Admit(size) ? std::malloc(size == 0 ? 1 : size) : nullptr;
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Admit(size) ? std::malloc(size == 0 ? 1 : size) : nullptr;
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// free also takes memory from aligned_alloc, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
