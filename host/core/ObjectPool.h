#pragma once
// ObjectPool: the memory of scene objects and components. A scene holds thousands of small objects
// that each frame reads one after another; taken from the general heap they end up between the
// large buffers their owners make (meshes, particles, sounds), and a frame walks far more pages
// than it reads. The pool hands them out from large blocks, one after another in the order they are
// made, each on a cache line of its own (sizes rounded up to whole lines), and marks the blocks as
// wanting large pages. A freed slot is kept for the next object of its size; blocks are never given
// back while the program runs. Objects larger than kLargestPooled bytes go to the general heap.
// Under the address sanitizer everything goes to the general heap, so that a use after free is
// still caught. Any thread (one lock).

#include <cstddef>
#include <new>

namespace host
{

// Whether the pools of the process (this one, the physics shapes') hand everything to the general
// heap: true in the address-sanitizer build, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPoolsBypassed = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPoolsBypassed = true;
#else
inline constexpr bool kPoolsBypassed = false;
#endif
#else
inline constexpr bool kPoolsBypassed = false;
#endif

class ObjectPool
{
public:
    static constexpr std::size_t kLine = 64;            // bytes: slot granularity and alignment
    static constexpr std::size_t kLargestPooled = 4096; // bytes
    static constexpr std::size_t kBlock = 2u << 20;     // bytes taken from the system at a time

    // size bytes aligned to at least alignment (at most kLine when pooled). Never null.
    static void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
    // Gives back what Allocate returned for the same size and alignment.
    static void Free(void* memory, std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept;

    // Bytes taken from the system for pooled objects so far (whole blocks).
    static std::size_t ReservedBytes();
};

// Derive from it to take a type's objects from the pool (new and delete of the type and of every
// type derived from it).
class PooledObject
{
public:
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t align)
    {
        return ObjectPool::Allocate(size, static_cast<std::size_t>(align));
    }
    static void operator delete(void* memory, std::size_t size) noexcept { ObjectPool::Free(memory, size); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept
    {
        ObjectPool::Free(memory, size, static_cast<std::size_t>(align));
    }
};

} // namespace host
