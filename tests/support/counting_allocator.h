// Counts the calls of the global allocation functions, which this test
// executable replaces, while a CountAllocations object lives.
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
