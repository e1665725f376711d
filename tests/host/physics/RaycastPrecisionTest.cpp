// Ray casts against primitives of level size: a 2 km ground box (and a 500 m sphere, a rotated box and
// a box that is the child of a body) must report the exact face they hit, anywhere across them. Flat
// ground built from one big box is common in levels, and the wheels stand on it with these rays.

#include "PhysicsTestWorld.h"

#include <cmath>
#include <vector>

namespace host::test
{
namespace
{

using RaycastPrecision = PhysicsTestWorld;

constexpr float kHalf = 1000.0f; // the ground box is 2 km square, its top at y = 0

ColliderId AddKilometreGround(PhysicsWorld& world)
{
    ColliderDef def;
    def.shape.type = ColliderShape::Box;
    def.shape.size = {2.0f * kHalf, 2.0f, 2.0f * kHalf};
    def.position = {0.0f, -1.0f, 0.0f};
    return world.CreateCollider(def);
}

TEST_F(RaycastPrecision, DownwardRaysHitTheTopOfAKilometreBoxEverywhere)
{
    const ColliderId ground = AddKilometreGround(world);
    int checked = 0;
    for (float x = -990.0f; x <= 990.0f; x += 55.0f)
    {
        for (float z = -990.0f; z <= 990.0f; z += 55.0f)
        {
            QueryHit hit;
            ASSERT_TRUE(world.Raycast({x, 0.6f, z}, {0, -1, 0}, 5.0f, hit)) << x << ", " << z;
            EXPECT_EQ(hit.collider, ground);
            // The float spacing at 1 km is 6e-5 m; a millimetre leaves room for it and nothing else.
            EXPECT_NEAR(hit.distance, 0.6f, 1e-3f) << x << ", " << z;
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << x << ", " << z;
            EXPECT_NEAR(hit.point.x, x, 1e-3f);
            EXPECT_NEAR(hit.point.z, z, 1e-3f);
            EXPECT_GT(hit.normal.y, 0.99999f) << x << ", " << z;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 37 * 37);
}

struct RayCase
{
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hits;
    float distance; // expected when it hits (m)
    Vector3 normal;
};

const RayCase kGroundRays[] = {
    {"slanted far out", {-900, 5, 300}, {1, -1, 0.3f}, 50, true, 5.0f * std::sqrt(2.09f), {0, 1, 0}},
    {"grazing from a car's height",
     {0, 0.5f, 0},
     {0.995f, -0.0998749f, 0},
     20,
     true,
     0.5f / 0.0998749f,
     {0, 1, 0}},
    {"side face from outside", {1010, -0.5f, 20}, {-1, 0, 0}, 20, true, 10.0f, {1, 0, 0}},
    {"far side face", {-20, -1, -1005}, {0, 0, 1}, 20, true, 5.0f, {0, 0, -1}},
    {"bottom face from below", {700, -7, -700}, {0, 1, 0}, 10, true, 5.0f, {0, -1, 0}},
    {"stops short of the top", {400, 3, 400}, {0, -1, 0}, 2.9f, false, 0, {}},
    {"parallel above the top", {-999, 0.01f, 0}, {1, 0, 0}, 1999, false, 0, {}},
    {"passes beside the edge", {1000.5f, 5, 0}, {0, -1, 0}, 20, false, 0, {}},
    {"starts inside", {0, -1, 0}, {0, -1, 0}, 20, false, 0, {}},
};

TEST_F(RaycastPrecision, RaysAtAKilometreBoxFindTheRightFace)
{
    AddKilometreGround(world);
    for (const RayCase& c : kGroundRays)
    {
        QueryHit hit;
        const bool found = world.Raycast(c.origin, c.direction, c.maxDistance, hit);
        ASSERT_EQ(found, c.hits) << c.name;
        if (!found)
            continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_LT(Vector3::Distance(hit.normal, c.normal), 1e-4f) << c.name;
        const Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_LT(Vector3::Distance(hit.point, expectedPoint), 2e-3f) << c.name;
        // RaycastAll goes through the same per-collider test.
        std::vector<QueryHit> all(4);
        ASSERT_EQ(world.RaycastAll(c.origin, c.direction, c.maxDistance, all), 1) << c.name;
        EXPECT_NEAR(all[0].distance, c.distance, 1e-3f) << c.name;
    }
}

TEST_F(RaycastPrecision, RotatedBodyBoxAndLargeSphereAreExact)
{
    // A 400 m plank on a body, turned 30 degrees about y: its top is at y = 1 everywhere.
    const BodyId body = AddBody({100, 0, 0}, 10.0f);
    world.SetUseGravity(body, false);
    const ColliderId plank = AddBox(body, {400, 2, 10});
    world.SetBodyPose(body, {100, 0, 0}, Quaternion::Euler(0, 30, 0));
    const Vector3 along = Quaternion::Euler(0, 30, 0) * Vector3::Right();
    for (float s : {-195.0f, -100.0f, 0.0f, 77.0f, 195.0f})
    {
        const Vector3 top = Vector3{100, 1, 0} + along * s;
        QueryHit hit;
        ASSERT_TRUE(world.Raycast(top + Vector3{0, 2, 0}, {0, -1, 0}, 5.0f, hit)) << s;
        EXPECT_EQ(hit.collider, plank);
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << s;
        EXPECT_GT(hit.normal.y, 0.99999f) << s;
    }

    // A 500 m ball: hits on its surface at any angle, normal pointing out from its centre.
    const Vector3 centre{0, 0, 3000};
    AddSphere({}, 500.0f, centre);
    for (float degrees : {0.0f, 20.0f, 45.0f, 70.0f})
    {
        const Vector3 outward = Quaternion::Euler(0, 0, degrees) * Vector3::Up();
        const Vector3 surface = centre + outward * 500.0f;
        QueryHit hit;
        ASSERT_TRUE(world.Raycast(surface + outward * 3.0f, -outward, 10.0f, hit)) << degrees;
        EXPECT_NEAR(hit.distance, 3.0f, 1e-3f) << degrees;
        EXPECT_LT(Vector3::Distance(hit.normal, outward), 1e-4f) << degrees;
    }
    QueryHit hit;
    EXPECT_FALSE(world.Raycast(centre + Vector3{501, 0, -600}, {0, 0, 1}, 1200.0f, hit)); // beside it
    EXPECT_FALSE(world.Raycast(centre, {0, 1, 0}, 1000.0f, hit));                         // from inside
}

} // namespace
} // namespace host::test
