// World poses kept by transforms follow every move of an ancestor, a rescale and a reparenting, and
// equal, bit for bit, the poses of the same hierarchy built fresh.

#include "host/core/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{

using host::GameObject;
using host::Quaternion;
using host::Vector3;

// Points into the world passed to MakeChain and must not be used after that world ends. The leaf
// hangs under mid and mid under root, while other is a separate root that serves as a new parent.
struct Chain
{
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* other;
};

// Uses the same numbers on every call, so chains in two worlds start out identical and can be
// compared bit for bit.
Chain MakeChain(host::World& world)
{
    Chain c{};
    c.root = &world.CreateObject("root");
    c.mid = &world.CreateObject("mid", c.root);
    c.leaf = &world.CreateObject("leaf", c.mid);
    c.other = &world.CreateObject("other");
    c.root->GetTransform().SetLocalPositionAndRotation({1.0f, 2.0f, 3.0f}, Quaternion::Euler({10.0f, 20.0f, 30.0f}));
    // The uneven scale sits above rotated children, so a pose that leaves out the ancestor's scale
    // comes out wrong.
    c.root->GetTransform().SetLocalScale({1.0f, 2.0f, 0.5f});
    c.mid->GetTransform().SetLocalPositionAndRotation({0.3f, -1.0f, 2.0f}, Quaternion::Euler({0.0f, 45.0f, 5.0f}));
    c.leaf->GetTransform().SetLocalPositionAndRotation({0.7f, 0.1f, -0.4f}, Quaternion::Euler({3.0f, 0.0f, 60.0f}));
    c.other->GetTransform().SetLocalPositionAndRotation({-5.0f, 0.0f, 1.0f}, Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    return c;
}

// Compares bytes, which is stricter than a tolerance or operator==: even 0.0 and -0.0 count as
// different.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Transform, KeptWorldPosesFollowEveryChangeUpTheChain)
{
    struct Case
    {
        const char* what;
        std::function<void(Chain&)> change;
    };
    // In the reparenting cases the flag decides which pose survives: true keeps the world pose,
    // false the local one.
    const Case cases[] = {
        {"root moved", [](Chain& c) { c.root->GetTransform().SetLocalPosition({4.0f, 0.0f, -2.0f}); }},
        {"mid turned", [](Chain& c) { c.mid->GetTransform().SetLocalRotation(Quaternion::Euler({0.0f, -30.0f, 0.0f})); }},
        {"root rescaled", [](Chain& c) { c.root->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f}); }},
        {"root set in world", [](Chain& c) { c.root->GetTransform().SetPositionAndRotation({0.0f, 9.0f, 0.0f}, Quaternion::Euler({0.0f, 0.0f, 90.0f})); }},
        {"mid reparented, world pose kept", [](Chain& c) { c.mid->SetParent(c.other, true); }},
        {"mid reparented, local pose kept", [](Chain& c) { c.mid->SetParent(c.other, false); }},
        {"leaf made a root", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        host::World kept;
        Chain a = MakeChain(kept);
        (void)a.leaf->GetTransform().Position(); // every pose of the chain is kept now
        (void)a.mid->GetTransform().Rotation();
        // The change comes after the poses were read, so a kept value that is not refreshed would
        // show up below.
        test.change(a);

        host::World fresh;
        Chain b = MakeChain(fresh);
        // This test reads no pose of the fresh chain before the change, which makes it the
        // reference.
        test.change(b);
        for (auto [x, y] : {std::pair{a.leaf, b.leaf}, std::pair{a.mid, b.mid}})
        {
            EXPECT_TRUE(SameBits(x->GetTransform().Position(), y->GetTransform().Position()));
            EXPECT_TRUE(SameBits(x->GetTransform().Rotation(), y->GetTransform().Rotation()));
        }
        // The local origin sent through the matrix must land on the transform's position. The
        // matrix is a separate route to that point, so a small tolerance replaces the bit
        // comparison.
        const Vector3 byMatrix = a.leaf->GetTransform().LocalToWorldMatrix().MultiplyPoint({0.0f, 0.0f, 0.0f});
        EXPECT_NEAR((byMatrix - a.leaf->GetTransform().Position()).Magnitude(), 0.0f, 1e-4f);
    }
}

} // namespace
