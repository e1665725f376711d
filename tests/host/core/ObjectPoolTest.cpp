// The pool behind scene objects and components: line-aligned slots, reuse of freed slots of the
// same size, and objects built and destroyed through a world keep working as before.
#include "host/core/GameObject.h"
#include "host/core/ObjectPool.h"
#include "host/core/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace
{
using host::ObjectPool;

constexpr bool kPoolInUse = !host::kPoolsBypassed;

bool OnLine(const void* p)
{
    return !kPoolInUse || reinterpret_cast<std::uintptr_t>(p) % ObjectPool::kLine == 0;
}

TEST(ObjectPool, SlotsStartOnALineAndDoNotOverlap)
{
    // Sizes around line boundaries, the largest pooled size and one past it (the general heap).
    const std::size_t sizes[] = {1, 63, 64, 65, 200, 1048, ObjectPool::kLargestPooled, ObjectPool::kLargestPooled + 1};
    std::vector<std::pair<unsigned char*, std::size_t>> taken;
    for (int round = 0; round < 50; ++round)
        for (std::size_t size : sizes)
        {
            auto* p = static_cast<unsigned char*>(ObjectPool::Allocate(size));
            if (size <= ObjectPool::kLargestPooled)
            {
                EXPECT_TRUE(OnLine(p)) << size;
            }
            std::memset(p, round, size);
            taken.emplace_back(p, size);
        }
    // Each slot still holds what was written into it: none overlaps another.
    for (std::size_t i = 0; i < taken.size(); ++i)
    {
        const auto [p, size] = taken[i];
        const auto round = static_cast<unsigned char>(i / std::size(sizes));
        EXPECT_EQ(p[0], round);
        EXPECT_EQ(p[size - 1], round);
    }
    for (const auto& [p, size] : taken)
        ObjectPool::Free(p, size);
}

TEST(ObjectPool, FreedSlotsServeTheNextObjectsOfTheirSize)
{
    if (!kPoolInUse)
        GTEST_SKIP() << "under the address sanitizer objects come from the general heap";
    std::set<void*> freed;
    for (int i = 0; i < 8; ++i)
        freed.insert(ObjectPool::Allocate(320));
    for (void* p : freed)
        ObjectPool::Free(p, 320);
    const std::size_t reserved = ObjectPool::ReservedBytes();
    std::vector<void*> again;
    for (int i = 0; i < 8; ++i)
        again.push_back(ObjectPool::Allocate(300)); // the same five lines
    for (void* p : again)
        EXPECT_TRUE(freed.count(p)) << "a freed slot of the same size is used first";
    EXPECT_EQ(ObjectPool::ReservedBytes(), reserved);
    for (void* p : again)
        ObjectPool::Free(p, 300);
}

struct Tally : host::ComponentOf<Tally>
{
    int value = 0;
};

TEST(ObjectPool, ObjectsAndComponentsOfAWorldComeFromItAndGoBack)
{
    host::World world;
    std::vector<host::GameObject*> objects;
    for (int i = 0; i < 200; ++i)
    {
        host::GameObject& o = world.CreateObject("o");
        o.AddComponent<Tally>().value = i;
        EXPECT_TRUE(OnLine(&o));
        EXPECT_TRUE(OnLine(o.GetComponent<Tally>()));
        objects.push_back(&o);
    }
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(objects[static_cast<std::size_t>(i)]->GetComponent<Tally>()->value, i);
    world.DestroyAllObjects();
    const std::size_t reserved = ObjectPool::ReservedBytes();
    for (int i = 0; i < 200; ++i)
        world.CreateObject("again").AddComponent<Tally>();
    EXPECT_EQ(ObjectPool::ReservedBytes(), reserved) << "destroyed objects' slots are reused";
}

} // namespace
