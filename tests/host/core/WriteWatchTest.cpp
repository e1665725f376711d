// The write watch: a watched object written in any way a mirroring system cares about is listed once
// until the list is taken; unwatched objects, silent writes and destroyed objects are not listed; a
// full list says so.

#include "host/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using host::GameObject;
using host::Quaternion;
using host::Vector3;

std::vector<GameObject*> Take(host::World& world, bool* complete = nullptr)
{
    std::vector<GameObject*> out;
    out.reserve(host::World::kWrittenCapacity);
    const bool all = world.TakeWrittenObjects(out);
    if (complete != nullptr)
        *complete = all;
    return out;
}

TEST(WriteWatch, EveryKindOfWriteListsAWatchedObjectOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject& watched, GameObject& parent, GameObject& other)> write;
    };
    const Case cases[] = {
        {"position", [](GameObject& w, GameObject&, GameObject&) { w.GetTransform().SetLocalPosition({1, 0, 0}); }},
        {"rotation", [](GameObject& w, GameObject&, GameObject&) { w.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0)); }},
        {"scale", [](GameObject& w, GameObject&, GameObject&) { w.GetTransform().SetLocalScale({2, 2, 2}); }},
        {"world pose", [](GameObject& w, GameObject&, GameObject&) { w.GetTransform().SetPositionAndRotation({0, 1, 0}, Quaternion::Identity()); }},
        {"reparented, world pose kept", [](GameObject& w, GameObject&, GameObject& o) { w.SetParent(&o); }},
        {"reparented, local pose kept", [](GameObject& w, GameObject&, GameObject& o) { w.SetParent(&o, false); }},
        {"made a root", [](GameObject& w, GameObject&, GameObject&) { w.SetParent(nullptr, false); }},
        {"layer", [](GameObject& w, GameObject&, GameObject&) { w.SetLayer(5); }},
        {"deactivated", [](GameObject& w, GameObject&, GameObject&) { w.SetActive(false); }},
        {"parent deactivated", [](GameObject&, GameObject& p, GameObject&) { p.SetActive(false); }},
        {"written three times", [](GameObject& w, GameObject&, GameObject&)
         {
             w.GetTransform().SetLocalPosition({1, 0, 0});
             w.SetLayer(3);
             w.GetTransform().SetLocalPosition({2, 0, 0});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::World world;
        GameObject& parent = world.CreateObject("parent");
        GameObject& watched = world.CreateObject("watched", &parent);
        GameObject& other = world.CreateObject("other");
        watched.WatchWrites();
        EXPECT_TRUE(Take(world).empty());
        c.write(watched, parent, other);
        parent.GetTransform().SetLocalPosition({0, 0, 9}); // unwatched: never listed
        other.SetLayer(2);
        bool complete = false;
        EXPECT_EQ(Take(world, &complete), std::vector<GameObject*>{&watched});
        EXPECT_TRUE(complete);
        EXPECT_TRUE(Take(world).empty()); // taken: listed again only by the next write
        watched.GetTransform().SetLocalPosition({0, 5, 0});
        EXPECT_EQ(Take(world), std::vector<GameObject*>{&watched});
    }
}

TEST(WriteWatch, ActivationSilentWritesAndDestructionBehave)
{
    host::World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent);
    child.WatchWrites();
    parent.SetActive(false);
    (void)Take(world);
    parent.SetActive(true); // the child comes back into the active hierarchy
    EXPECT_EQ(Take(world), std::vector<GameObject*>{&child});

    // A mirroring system's own writes are not reported back, and the watch holds afterwards.
    child.GetTransform().SetWorldPoseSilently({3, 0, 0}, Quaternion::Euler(0, 90, 0));
    child.GetTransform().SetLocalPoseSilently({4, 0, 0}, Quaternion::Identity());
    EXPECT_TRUE(Take(world).empty());
    EXPECT_NEAR(child.GetTransform().Position().x, 4.0f, 1e-6f);
    child.SetLayer(1);
    EXPECT_EQ(Take(world), std::vector<GameObject*>{&child});

    // Written, then destroyed before the take: gone from the list (never a dangling entry).
    GameObject& doomed = world.CreateObject("doomed", &child);
    doomed.WatchWrites();
    doomed.GetTransform().SetLocalPosition({1, 1, 1});
    child.GetTransform().SetLocalPosition({5, 0, 0});
    world.Destroy(&doomed);
    world.RunFrame(0.02f);
    EXPECT_EQ(Take(world), std::vector<GameObject*>{&child});
}

TEST(WriteWatch, AFullListSaysItIsIncompleteAndRecovers)
{
    host::World world;
    std::vector<GameObject*> objects;
    for (std::size_t i = 0; i < host::World::kWrittenCapacity + 3; ++i)
    {
        objects.push_back(&world.CreateObject("o"));
        objects.back()->WatchWrites();
    }
    for (GameObject* o : objects)
        o->GetTransform().SetLocalPosition({1, 0, 0});
    bool complete = true;
    EXPECT_EQ(Take(world, &complete).size(), host::World::kWrittenCapacity);
    EXPECT_FALSE(complete);
    // The ones left out were not marked as listed: their next write lists them.
    objects.back()->GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Take(world, &complete), std::vector<GameObject*>{objects.back()});
    EXPECT_TRUE(complete);
}

} // namespace
