// The level scenes under physics: the spawned car rests on the ground at its start marker, and every
// placeholder level's drivable path runs over solid ground with gentle slopes.
#include "SessionHarness.h"

#include "game/data/LevelFile.h"
#include "game/data/SceneLevels.h"

#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using session_test::SessionHarness;

TEST(LevelPhysicsTest, SpawnedCarSettlesOnItsWheelsAtTheStartMarker)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 8, 2);
    host::GameObject* car = h.world->Find("Car2");
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<host::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 1400.0f) << "car 2's file";
    const host::Vector3 start = h.world->Find("Level08 Start")->GetTransform().Position();
    h.RunGame(4.0f);
    const host::Vector3 rest = car->GetTransform().Position();
    EXPECT_LT(std::fabs(rest.x - start.x) + std::fabs(rest.z - start.z), 0.2f) << "it stays where it was put";
    EXPECT_GT(rest.y, -0.2f) << "not through the ground";
    EXPECT_LT(rest.y, 0.6f) << "resting on its suspension";
    EXPECT_GT(host::Vector3::Dot(car->GetTransform().Up(), host::Vector3::Up()), 0.99f) << "upright";
    std::vector<host::WheelCollider*> wheels;
    car->GetComponentsInChildren(wheels);
    ASSERT_EQ(wheels.size(), 4u);
    for (const host::WheelCollider* wheel : wheels)
        EXPECT_TRUE(wheel->IsGrounded()) << wheel->GetGameObject().Name();
    // Not launched out of the ground; how still a car rests is the vehicle code's own test.
    EXPECT_LT(body->Velocity().Magnitude(), 0.5f);
}

// Ground height under a point of the path, and whether it is solid ground.
bool GroundBelow(const host::PhysicsScene& physics, host::Vector3 point, float& height)
{
    host::RaycastHit hit;
    if (!physics.Raycast(point + host::Vector3{0, 4, 0}, host::Vector3::Down(), hit, 20.0f,
                         host::kDefaultRaycastLayers, host::QueryTriggerInteraction::Ignore))
        return false;
    height = hit.point.y;
    return hit.rigidbody == nullptr; // level geometry, not the car
}

TEST(LevelPhysicsTest, EveryPlaceholderPathRunsOverSolidGroundWithGentleSlopes)
{
    constexpr float kStep = 0.5f;      // (m) between ground samples along the path
    constexpr float kMaxSlope = 22.0f; // (degrees) what every car climbs without a run-up
    constexpr float kMaxLip = 0.12f;   // (m) a step a wheel rolls over
    for (const char* scene : {"MyStuntMobile", "MySceneMobile"})
        for (int level = 0; level < 30; ++level)
        {
            SessionHarness h;
            h.StartLevel(scene, level);
            h.Frame(); // one fixed step so the level's colliders are in the physics world
            const host::GameObject* mission = LevelManager_734::CurrentLevelRecord()->MissionObject.Get();
            ASSERT_TRUE(mission->ActiveInHierarchy());
            // The car sits on the first path point; sample from a little way along.
            std::string error;
            const auto levels = game::LoadSceneLevels(game_test::SourceAssets() / "levels", scene, error);
            ASSERT_TRUE(levels) << error;
            const std::vector<host::Vector3>& path = levels->levels[static_cast<std::size_t>(level)].path;
            float previous = 0.0f;
            bool first = true;
            for (std::size_t i = 1; i < path.size(); ++i)
            {
                const host::Vector3 a = path[i - 1];
                const host::Vector3 b = path[i];
                const float length = host::Vector3::Distance(a, b);
                for (float s = 0.0f; s < length; s += kStep)
                {
                    const host::Vector3 p = host::Vector3::Lerp(a, b, s / length);
                    if (host::Vector3::Distance(p, path.front()) < 3.0f)
                        continue; // under the spawned car
                    float height = 0.0f;
                    ASSERT_TRUE(GroundBelow(*h.physics, p, height))
                        << scene << " level " << level << ": no solid ground under " << p.x << ", " << p.z;
                    if (!first)
                    {
                        const float rise = std::fabs(height - previous);
                        const float slope = std::atan2(rise, kStep) * host::Mathf::Rad2Deg;
                        EXPECT_TRUE(slope <= kMaxSlope || rise <= kMaxLip)
                            << scene << " level " << level << ": " << slope << " degrees at z = " << p.z;
                    }
                    previous = height;
                    first = false;
                }
            }
        }
}

// A plain driver: full throttle, steering for the path point a few metres ahead.
float SteerAlong(const host::Transform& car, const std::vector<host::Vector3>& path)
{
    constexpr float kLookAhead = 8.0f; // (m)
    const host::Vector3 position = car.Position();
    host::Vector3 target = path.back();
    for (const host::Vector3& point : path)
        if (point.z > position.z + kLookAhead) // the placeholder paths run along +z
        {
            target = point;
            break;
        }
    host::Vector3 local = car.InverseTransformPoint(target);
    const float angle = std::atan2(local.x, std::fmax(local.z, 0.1f)) * host::Mathf::Rad2Deg;
    return std::fmax(-1.0f, std::fmin(1.0f, angle / 20.0f));
}

TEST(LevelPhysicsTest, EveryPlaceholderLevelCanBeDrivenToItsFinishWithinParTime)
{
    std::string error;
    const auto levels = game::LoadSceneLevels(game_test::SourceAssets() / "levels", "MyStuntMobile", error);
    ASSERT_TRUE(levels) << error;
    for (const game::LevelDefinition& level : levels->levels)
    {
        SessionHarness h;
        h.StartLevel("MyStuntMobile", level.level);
        h.RunGame(3.7f); // the countdown
        host::GameObject* car = h.world->Find("Car0");
        ASSERT_NE(car, nullptr);
        h.input.SetAxis("Vertical", 1.0f);
        const float start = h.world->GetTime().time;
        bool finished = false;
        while (!finished && h.world->GetTime().time < start + level.parTime)
        {
            h.input.SetAxis("Horizontal", SteerAlong(car->GetTransform(), level.path));
            h.Frame();
            const host::Vector3 p = car->GetTransform().Position();
            finished = game::BoxContains(level.finish, p);
            for (const game::LevelBox& zone : level.failZones)
                ASSERT_FALSE(game::BoxContains(zone, p))
                    << "level " << level.level << " fails at z = " << p.z;
            ASSERT_GT(host::Vector3::Dot(car->GetTransform().Up(), host::Vector3::Up()), 0.3f)
                << "level " << level.level << ": overturned at z = " << p.z;
        }
        EXPECT_TRUE(finished) << "level " << level.level << ": not at the finish within " << level.parTime
                              << " s";
    }
}

} // namespace
