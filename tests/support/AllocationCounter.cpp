/*
 * Replaces the program's global allocation operators with versions built on malloc and
 * aligned_alloc that count requests while a switch is on. Every allocating form reads the same
 * flag and adds to the same counter, either through the two helpers or, for the nothrow forms, in
 * its own body. A test switches counting on, runs the code in question, switches it off and reads
 * the total. Switching does not reset the total, so a second measurement must subtract the earlier
 * value.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Both atomics are initialised with constants, so they are ready even for allocations made by the
// constructors of other static objects.
std::atomic<bool> g_counting{false};
std::atomic<std::uint64_t> g_count{0};

// The request is counted before the memory is asked for, so a failed allocation counts as well.
void* Allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_count.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a size of 0 with null, which would look like a failure here, while
    // operator new must return a real pointer; hence at least one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_count.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    // aligned_alloc expects a multiple of the alignment: 40 bytes at alignment 32 become (40 + 31)
    // / 32 * 32 = 64. A size of 0 rounds to 0 and is raised to one full alignment below.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return AllocateAligned(size, align);
}
// Memory from malloc and from aligned_alloc is both released with free, so all the delete forms
// share this body.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
// The nothrow forms too (the standard library's temporary buffers use them): otherwise they come from
// the runtime's own allocator and are freed here, which the address sanitizer reports as a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_counting.load(std::memory_order_relaxed))
        g_count.fetch_add(1, std::memory_order_relaxed);
    // Failure is reported as null instead of an exception, as callers of the nothrow form expect.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    // Forwards without counting, since the scalar form already counts the request once.
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
// And their aligned forms (over-aligned temporary buffers): every allocating form is replaced, so no
// block ever comes from the runtime's allocator to be freed by ours.
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    if (g_counting.load(std::memory_order_relaxed))
        g_count.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept
{
    return operator new(size, align, tag);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace test_support
{

void SetAllocationCounting(bool on)
{
    g_counting.store(on, std::memory_order_relaxed);
}
std::uint64_t CountedAllocations()
{
    return g_count.load(std::memory_order_relaxed);
}

} // namespace test_support
