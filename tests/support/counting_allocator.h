// Counts the calls of the global allocation functions, which this test
// executable replaces, while a CountAllocations object lives; refuses large
// ones while a RefuseAllocationsFrom object lives.
#pragma once

#include <cstddef>

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    std::size_t count() const;
};

// Every allocation of at least the given bytes on this thread fails (a
// std::bad_alloc, or null from the nothrow forms), as when the address space
// runs short: the large requests are the first to find no room.
class RefuseAllocationsFrom {
public:
    explicit RefuseAllocationsFrom(std::size_t bytes);
    ~RefuseAllocationsFrom();
    RefuseAllocationsFrom(const RefuseAllocationsFrom&) = delete;
    RefuseAllocationsFrom& operator=(const RefuseAllocationsFrom&) = delete;

    // How many were refused so far.
    std::size_t refused() const;
};
