/*
 * Serves small objects from large blocks, cut into slots of whole cache lines. A request first
 * takes a freed slot of its size, then the next unused bytes of the newest block, and opens a new
 * block only when those fall short. Requests that don't qualify go to the general heap. One lock
 * guards the free lists and the cursor.
 */
#include "host/core/ObjectPool.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace host
{

namespace
{
constexpr std::size_t kClasses = ObjectPool::kLargestPooled / ObjectPool::kLine;

// The link is stored in the freed memory itself, so the lists need no memory of their own; a slot
// is at least one line, which has room for it.
struct FreeSlot
{
    FreeSlot* next;
};

struct PoolState
{
    std::mutex lock;
    // Sizes run from 1 to 64 lines (4096 / 64), hence the extra entry; index 0 stays unused.
    std::array<FreeSlot*, kClasses + 1> freeSlots{}; // by size in lines
    unsigned char* cursor = nullptr;                  // next unused byte of the newest block
    unsigned char* end = nullptr;
    std::size_t reserved = 0;
};

PoolState& State()
{
    static PoolState* state = new PoolState; // outlives every static object that frees into it
    return *state;
}

std::size_t LinesOf(std::size_t size)
{
    // Rounds up: 64 bytes take 1 line, 65 bytes take 2.
    return (size + ObjectPool::kLine - 1) / ObjectPool::kLine;
}

// Allocate and Free both ask this to choose between pool and heap, so the answer must depend only
// on the size and alignment passed to both.
bool Pooled(std::size_t size, std::size_t alignment)
{
    return !kPoolsBypassed && size > 0 && size <= ObjectPool::kLargestPooled && alignment <= ObjectPool::kLine;
}

// A new block for the cursor; what was left of the old one is not used again.
void NewBlock(PoolState& s)
{
    // The block is aligned to its own size and the cursor moves in whole lines, so each slot
    // starts on a line boundary.
    void* block = std::aligned_alloc(ObjectPool::kBlock, ObjectPool::kBlock);
    if (block == nullptr)
        throw std::bad_alloc();
#if defined(__linux__)
    (void)madvise(block, ObjectPool::kBlock, MADV_HUGEPAGE); // a hint: without large pages it still works
#endif
    s.cursor = static_cast<unsigned char*>(block);
    s.end = s.cursor + ObjectPool::kBlock;
    s.reserved += ObjectPool::kBlock;
}
} // namespace

void* ObjectPool::Allocate(std::size_t size, std::size_t alignment)
{
    if (!Pooled(size, alignment))
        return alignment > alignof(std::max_align_t) ? ::operator new(size, std::align_val_t(alignment))
                                                     : ::operator new(size);
    PoolState& s = State();
    const std::size_t lines = LinesOf(size);
    const std::lock_guard<std::mutex> guard(s.lock);
    if (FreeSlot* slot = s.freeSlots[lines])
    {
        s.freeSlots[lines] = slot->next;
        return slot;
    }
    const std::size_t bytes = lines * kLine;
    if (s.cursor == nullptr || static_cast<std::size_t>(s.end - s.cursor) < bytes)
        NewBlock(s);
    void* memory = s.cursor;
    s.cursor += bytes;
    return memory;
}

void ObjectPool::Free(void* memory, std::size_t size, std::size_t alignment) noexcept
{
    if (memory == nullptr)
        return;
    if (!Pooled(size, alignment))
    {
        if (alignment > alignof(std::max_align_t))
            ::operator delete(memory, size, std::align_val_t(alignment));
        else
            ::operator delete(memory, size);
        return;
    }
    PoolState& s = State();
    const std::size_t lines = LinesOf(size);
    const std::lock_guard<std::mutex> guard(s.lock);
    // Pushed at the front, so the slot freed last is the first one reused for that number of
    // lines.
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = s.freeSlots[lines];
    s.freeSlots[lines] = slot;
}

std::size_t ObjectPool::ReservedBytes()
{
    PoolState& s = State();
    const std::lock_guard<std::mutex> guard(s.lock);
    return s.reserved;
}

} // namespace host
