// Small level parts on their own: the moving platform's motion and the chase camera.
#include "game/ChaseCamera.h"
#include "game/ChaseTargetData.h"
#include "game/MovingPlatform.h"

#include "host/core/World.h"
#include "host/render/Camera.h"

#include <gtest/gtest.h>

namespace
{

// One period covers the way out and the way back. With a period of 6 the platform is at y 1 at the
// start, halfway at 1.5 s (y 3), at the far end at 3 s (y 5) and home at 6 s. 9 s is one and a
// half periods, so it is at the far end again.
TEST(MovingPlatformTest, GoesThereAndBackOncePerPeriodEasingAtTheEnds)
{
    host::World world;
    host::GameObject& object = world.CreateObject("Lift");
    auto& platform = object.AddComponent<MovingPlatform>();
    platform.start = {0, 1, 80};
    platform.travel = {0, 4, 0};
    platform.period = 6.0f;
    const struct
    {
        float t;
        float y;
    } cases[] = {{0.0f, 1.0f}, {1.5f, 3.0f}, {3.0f, 5.0f}, {4.5f, 3.0f}, {6.0f, 1.0f}, {9.0f, 5.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(platform.PositionAt(c.t).y, c.y, 1e-4f) << "t = " << c.t;
    // Speed near the ends is far below the mean speed (8 m per 6 s): nothing is thrown off.
    EXPECT_LT(platform.PositionAt(0.05f).y - 1.0f, 0.01f);
    platform.period = 0.0f;
    EXPECT_EQ(platform.PositionAt(2.0f), platform.start) << "a zero period stands still";
}

TEST(MovingPlatformTest, MovesItsObjectOnTheFixedStep)
{
    host::World world;
    host::GameObject& object = world.CreateObject("Lift");
    auto& platform = object.AddComponent<MovingPlatform>();
    platform.start = {2, 0, 0};
    platform.travel = {10, 0, 0};
    platform.period = 2.0f;
    // 1 s is half of the 2 s period, so the platform should be at the far end, x = 2 + 10 = 12.
    // The wide tolerance leaves room for the last fixed step falling a little off the full second.
    world.RunFor(1.0f);
    EXPECT_NEAR(object.GetTransform().Position().x, 12.0f, 0.2f);
}

TEST(ChaseCameraTest, SettlesBehindAndAboveItsTargetAndLooksAtIt)
{
    host::World world;
    host::GameObject& car = world.CreateObject("Car");
    car.GetTransform().SetPositionAndRotation({10, 0, 0}, host::Quaternion::Euler(0, 90, 0)); // facing +x
    auto& target = car.AddComponent<ChaseTargetData>();
    host::GameObject& rig = world.CreateObject("Main Camera");
    auto& camera = rig.AddComponent<host::Camera>();
    auto& chase = rig.AddComponent<ChaseCamera>();
    chase.SetTarget(&target);
    world.RunFor(0.5f);
    const host::Vector3 p = rig.GetTransform().Position();
    // The car faces +x, so behind it means a smaller x.
    EXPECT_NEAR(p.x, 10.0f - chase.distance, 0.01f);
    EXPECT_NEAR(p.y, chase.height, 0.01f);
    // The camera sits above the car and looks down at it, so its forward cannot be exactly +x; 0.9
    // allows a tilt of about 25 degrees.
    EXPECT_GT(host::Vector3::Dot(rig.GetTransform().Forward(), host::Vector3::Right()), 0.9f);

    chase.minThirdPersonFov = 69.5f; // what a boost writes
    world.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 69.5f);
    // 50 is below the base field of view, so the base wins: the larger of the two is used.
    chase.minThirdPersonFov = 50.0f;
    world.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, chase.baseFieldOfView) << "a minimum never narrows the view";

    world.Destroy(&car);
    world.RunFrame(1.0f / 60.0f);
    world.RunFrame(1.0f / 60.0f); // a destroyed target leaves the camera where it was
    EXPECT_NEAR(rig.GetTransform().Position().x, p.x, 0.01f);
}

} // namespace
