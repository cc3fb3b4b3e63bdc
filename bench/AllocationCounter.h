#pragma once
// Counts every heap allocation of the program that includes it, through
// replacements of the global operator new and delete. Include it in exactly
// one source file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> Allocations{0};

void* operator new(std::size_t size)
{
    ++Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
