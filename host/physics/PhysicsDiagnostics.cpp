// The engine's allocator: a fixed block pool for small blocks in front of malloc, with a counter of
// what reaches malloc.

#include "host/physics/PhysicsDiagnostics.h"

#include "host/physics/detail/EngineAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

namespace host
{

namespace
{

// Size classes (bytes) and how many blocks of each are reserved: about 2 MB in all, enough for the
// per-pair arrays and algorithm state of a few thousand touching pairs.
constexpr std::array<std::size_t, 7> kBlockSizes{32, 64, 128, 256, 512, 1024, 2048};
constexpr std::array<std::size_t, 7> kBlockCounts{8192, 4096, 2048, 1024, 512, 256, 128};

struct FreeBlock
{
    FreeBlock* next;
};

struct BlockPool
{
    char* begin = nullptr;
    char* end = nullptr;
    std::array<char*, kBlockSizes.size()> classBegin{};
    std::array<char*, kBlockSizes.size()> untouched{}; // first block of the class never handed out
    std::array<FreeBlock*, kBlockSizes.size()> freeList{};
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
};

BlockPool g_pool;
std::atomic<std::uint64_t> g_heapAllocations{0};

struct Guard
{
    Guard()
    {
        while (g_pool.lock.test_and_set(std::memory_order_acquire))
        {
        }
    }
    ~Guard() { g_pool.lock.clear(std::memory_order_release); }
};

void ReservePool()
{
    std::size_t total = 0;
    for (std::size_t c = 0; c < kBlockSizes.size(); ++c)
        total += kBlockSizes[c] * kBlockCounts[c];
    // Lives for the rest of the process: engine objects may be freed during static destruction.
    g_pool.begin = static_cast<char*>(std::malloc(total));
    if (g_pool.begin == nullptr)
        return;
    g_pool.end = g_pool.begin + total;
    // Blocks are handed out from the front of each class as they are first needed, and freed ones
    // are reused first: the pool's pages are touched only as the engine uses them, which keeps a
    // world's creation (and the program's start) from writing all 2 MB up front.
    char* at = g_pool.begin;
    for (std::size_t c = 0; c < kBlockSizes.size(); ++c)
    {
        g_pool.classBegin[c] = at;
        g_pool.untouched[c] = at;
        at += kBlockSizes[c] * kBlockCounts[c];
    }
}

void* PooledAlloc(std::size_t size)
{
    {
        const Guard guard;
        for (std::size_t c = 0; c < kBlockSizes.size(); ++c)
        {
            if (size > kBlockSizes[c])
                continue;
            if (FreeBlock* block = g_pool.freeList[c])
            {
                g_pool.freeList[c] = block->next;
                return block;
            }
            const char* classEnd = c + 1 < kBlockSizes.size() ? g_pool.classBegin[c + 1] : g_pool.end;
            if (g_pool.untouched[c] < classEnd)
            {
                char* block = g_pool.untouched[c];
                g_pool.untouched[c] += kBlockSizes[c];
                return block;
            }
        }
    }
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void PooledFree(void* memory)
{
    auto* p = static_cast<char*>(memory);
    if (p == nullptr)
        return;
    if (p < g_pool.begin || p >= g_pool.end)
    {
        std::free(memory);
        return;
    }
    const Guard guard;
    std::size_t c = kBlockSizes.size() - 1;
    while (p < g_pool.classBegin[c])
        --c;
    auto* block = reinterpret_cast<FreeBlock*>(p);
    block->next = g_pool.freeList[c];
    g_pool.freeList[c] = block;
}

} // namespace

std::uint64_t PhysicsEngineAllocationCount()
{
    return g_heapAllocations.load(std::memory_order_relaxed);
}

namespace physics_detail
{
void InstallEngineAllocator()
{
    // The engine's default allocator is malloc/free as well, so memory it handed out before this point
    // is still freed correctly afterwards (it lies outside the pool).
    static const bool installed = []
    {
        ReservePool();
        btAlignedAllocSetCustom(&PooledAlloc, &PooledFree);
        return true;
    }();
    (void)installed;
}
} // namespace physics_detail

} // namespace host

namespace host
{

const char* PhysicsEngineVersion()
{
    // The header's number (324) read as major.minor (3.24); fixed for the process.
    static const std::string text = std::to_string(btGetVersion() / 100) + "." + std::to_string(btGetVersion() % 100);
    return text.c_str();
}

int PhysicsEngineScalarBytes() { return static_cast<int>(sizeof(btScalar)); }

} // namespace host
