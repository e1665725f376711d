// The level scenes under physics: the spawned car rests on its wheels on the raised deck at its start
// marker, and every shipped level's drivable path runs over the course as built, with gentle slopes,
// no step a wheel cannot roll over and only jumpable gaps. Whether each level can actually be driven
// to its finish is the level sweep's (tests/levels, label "sweep").
#include "SessionHarness.h"

#include "game/data/SceneLevels.h"
#include "scenes/CarTemplates.h"

#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using session_test::SessionHarness;

// Everything but the player car: what the car stands or lands on.
constexpr host::LayerMask kCourseLayers =
    host::kDefaultRaycastLayers & ~(host::LayerMask{1} << scenes::kPlayerCarLayer);
constexpr float kDeckTop = 6.0f;     // (m) every course is a deck this high above the scene ground
constexpr float kCourseAbove = 1.0f; // (m) a surface higher than this is part of the course, not the ground

// Height of the first solid surface below point (m), triggers ignored; none within 40 m: nothing.
std::optional<float> SurfaceBelow(const host::PhysicsScene& physics, host::Vector3 point)
{
    host::RaycastHit hit;
    if (!physics.Raycast(point + host::Vector3{0, 4, 0}, host::Vector3::Down(), hit, 40.0f, kCourseLayers,
                         host::QueryTriggerInteraction::Ignore))
        return std::nullopt;
    // A moving platform is a kinematic body and part of the course; a falling body is not ground.
    if (hit.rigidbody != nullptr && !hit.rigidbody->IsKinematic())
        return std::nullopt;
    return hit.point.y;
}

TEST(LevelPhysicsTest, SpawnedCarSettlesOnItsWheelsOnTheDeckAtTheStartMarker)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 8, 2);
    host::GameObject* car = h.world->Find("Car2");
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<host::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 1400.0f) << "car 2's file";
    const host::Vector3 start = h.world->Find("Level08 Start")->GetTransform().Position();
    const std::optional<float> deck = SurfaceBelow(*h.physics, start);
    ASSERT_TRUE(deck) << "no deck under the start marker";
    EXPECT_NEAR(*deck, kDeckTop, 0.01f) << "the start pad is part of the raised course";
    h.RunGame(4.0f);
    const host::Vector3 rest = car->GetTransform().Position();
    EXPECT_LT(std::fabs(rest.x - start.x) + std::fabs(rest.z - start.z), 0.2f) << "it stays where it was put";
    EXPECT_GT(rest.y, *deck - 0.2f) << "not through the deck";
    EXPECT_LT(rest.y, *deck + 0.6f) << "resting on its suspension";
    EXPECT_GT(host::Vector3::Dot(car->GetTransform().Up(), host::Vector3::Up()), 0.99f) << "upright";
    std::vector<host::WheelCollider*> wheels;
    car->GetComponentsInChildren(wheels);
    ASSERT_EQ(wheels.size(), 4u);
    for (const host::WheelCollider* wheel : wheels)
        EXPECT_TRUE(wheel->IsGrounded()) << wheel->GetGameObject().Name();
    // Not launched off the deck; how still a car rests is the vehicle code's own test.
    EXPECT_LT(body->Velocity().Magnitude(), 0.5f);
}

class LevelPathTest : public ::testing::TestWithParam<const char*>
{
};

// Samples the course under the path every 0.5 m. Where the course is under the path, its surface
// climbs no steeper than every car can without a run-up and has no step up a wheel cannot roll over;
// where it is not (a jump's gap), the gap is short enough to clear and the landing is no higher than
// the take-off, so the car meets the landing deck from above and never its front face.
TEST_P(LevelPathTest, EveryPathRunsOverTheCourseWithGentleSlopesAndJumpableGaps)
{
    constexpr float kStep = 0.5f;      // (m) between samples along the path
    constexpr float kMaxSlope = 22.0f; // (degrees) what every car climbs without a run-up
    constexpr float kMaxLip = 0.12f;   // (m) a step a wheel rolls over
    constexpr float kMaxGap = 19.0f;   // (m) the longest jump gap the levels are made with (18 m), and a
                                       // sample's length either side
    const std::string scene = GetParam();
    std::string error;
    const auto levels = game::LoadSceneLevels(game_test::SourceAssets() / "levels", scene, error);
    ASSERT_TRUE(levels) << error;
    for (const game::LevelDefinition& level : levels->levels)
    {
        SessionHarness h;
        h.StartLevel(scene, level.level);
        h.Frame(); // one fixed step so the level's colliders are in the physics world
        ASSERT_EQ(LevelManager_734::m_currentLevel, level.level);
        ASSERT_TRUE(LevelManager_734::CurrentLevelRecord()->MissionObject.Get()->ActiveInHierarchy());
        const std::vector<host::Vector3>& path = level.path;
        ASSERT_GE(path.size(), 2u);
        const std::string where = scene + " level " + std::to_string(level.level);

        bool onCourseBefore = false; // whether the last sample was over the course
        float previous = 0.0f;       // course height at the last sample over the course (m)
        host::Vector3 lastOnCourse;  // where that was
        bool inGap = false;
        for (std::size_t i = 1; i < path.size(); ++i)
        {
            const host::Vector3 a = path[i - 1];
            const host::Vector3 b = path[i];
            const float length = host::Vector3::Distance(a, b);
            for (float s = 0.0f; s < length; s += kStep)
            {
                const host::Vector3 p = host::Vector3::Lerp(a, b, s / length);
                const std::optional<float> surface = SurfaceBelow(*h.physics, p);
                const bool onCourse = surface && *surface > kCourseAbove;
                if (!onCourse)
                {
                    ASSERT_TRUE(onCourseBefore || inGap) << where << ": the path starts off the course";
                    inGap = true;
                    onCourseBefore = false;
                    continue;
                }
                if (inGap)
                {
                    host::Vector3 across = p - lastOnCourse;
                    across.y = 0.0f;
                    EXPECT_LE(across.Magnitude(), kMaxGap)
                        << where << ": gap ending at x = " << p.x << ", z = " << p.z;
                    EXPECT_LE(*surface, previous + kMaxLip)
                        << where << ": landing above the take-off at x = " << p.x << ", z = " << p.z;
                    inGap = false;
                }
                else if (onCourseBefore)
                {
                    const float rise = std::fabs(*surface - previous);
                    const float slope = std::atan2(rise, kStep) * host::Mathf::Rad2Deg;
                    EXPECT_TRUE(slope <= kMaxSlope || rise <= kMaxLip)
                        << where << ": " << slope << " degrees at x = " << p.x << ", z = " << p.z;
                }
                onCourseBefore = true;
                previous = *surface;
                lastOnCourse = p;
            }
        }
        EXPECT_FALSE(inGap) << where << ": the path ends over a gap";
    }
}

INSTANTIATE_TEST_SUITE_P(BothScenes, LevelPathTest, ::testing::Values("MyStuntMobile", "MySceneMobile"));

} // namespace
