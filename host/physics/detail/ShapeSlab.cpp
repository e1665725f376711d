// The slab of primitive engine shapes: blocks of places handed out front to back, freed places first.

#include "host/physics/detail/ShapeSlab.h"

#include "host/core/ObjectPool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace host::physics_detail
{

namespace
{
constexpr std::size_t kPlacesPerBlock = 4096; // 320 KB a block

struct FreePlace
{
    FreePlace* next;
};

struct Slab
{
    std::mutex lock;
    std::vector<char*> blocks;
    char* untouched = nullptr; // next never handed out place of the newest block
    char* end = nullptr;
    FreePlace* freed = nullptr;
};

Slab& TheSlab()
{
    static Slab* slab = new Slab; // lives for the whole program: shapes may go in static destruction
    return *slab;
}
} // namespace

namespace shape_slab
{
void* Take()
{
    if constexpr (kPoolsBypassed)
        return nullptr;
    Slab& s = TheSlab();
    const std::lock_guard<std::mutex> guard(s.lock);
    if (FreePlace* place = s.freed)
    {
        s.freed = place->next;
        return place;
    }
    if (s.untouched == s.end)
    {
        auto* block = static_cast<char*>(std::aligned_alloc(64, kPlacesPerBlock * kStride));
        if (block == nullptr)
            return nullptr;
        s.blocks.push_back(block);
        s.untouched = block;
        s.end = block + kPlacesPerBlock * kStride;
    }
    char* place = s.untouched;
    s.untouched += kStride;
    return place;
}

bool Owns(const void* memory) noexcept
{
    if constexpr (kPoolsBypassed)
        return false;
    Slab& s = TheSlab();
    const std::lock_guard<std::mutex> guard(s.lock);
    const auto* p = static_cast<const char*>(memory);
    for (const char* block : s.blocks)
        if (p >= block && p < block + kPlacesPerBlock * kStride)
            return true;
    return false;
}

void Give(void* place) noexcept
{
    Slab& s = TheSlab();
    const std::lock_guard<std::mutex> guard(s.lock);
    auto* freed = static_cast<FreePlace*>(place);
    freed->next = s.freed;
    s.freed = freed;
}
} // namespace shape_slab

void ShapeDelete::operator()(btCollisionShape* shape) const noexcept
{
    if (shape == nullptr)
        return;
    if (!shape_slab::Owns(shape))
    {
        delete shape;
        return;
    }
    shape->~btCollisionShape();
    shape_slab::Give(shape);
}

} // namespace host::physics_detail
