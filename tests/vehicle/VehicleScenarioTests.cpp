// Headless physical scenarios of the player car: rest, holding on slopes, top speed, impacts,
// moving platforms, the checkpoint reset in the two level scenes and the boost.

#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/math/Random.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "vehicle/VehicleStandardInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

// In m/s^2. The idle-brake slope below is worked out from it, so it has to agree with the pull of
// the physics scene.
constexpr float kGravity = 9.81f;

// Compares magnitudes, so reverse torque counts as much as forward torque; a result of 0 means
// that no wheel is driven at all.
float MaxMotorTorque(const VehicleController& car)
{
    float most = 0.0f;
    for (const WheelData& wd : car.wheelData())
        most = std::max(most, std::abs(wd.collider->MotorTorque()));
    return most;
}

// Keeps the largest distance from the settled position over all 500 steps, so a car that creeps
// away and comes back fails as well.
TEST(VehicleAtRest, StaysWithinOneMillimetreAndLetsTheWheelsRest)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    rig.Simulate(3.0f); // settle on the suspension
    const Vector3 start = rig.CarRoot().GetTransform().Position();
    float drift = 0.0f;
    for (int i = 0; i < 500; ++i) // 10 s
    {
        rig.Step();
        drift = std::max(drift, Vector3::Distance(rig.CarRoot().GetTransform().Position(), start));
    }
    EXPECT_LT(drift, 0.001f);
    for (const WheelData& wd : car.wheelData())
    {
        EXPECT_TRUE(wd.grounded);
        EXPECT_TRUE(wd.isBraking) << "with no input every wheel brakes lightly";
        EXPECT_NEAR(wd.finalInput, car.rollingResistance, 1e-6f);
    }
    // Compared with exactly zero, as even a slight leftover torque would be driving a wheel that
    // should rest.
    EXPECT_EQ(MaxMotorTorque(car), 0.0f);
}

// Builds a fresh rig per call, lets the car settle for 3 s and returns the straight-line distance
// in metres between its positions at the start and end of the next 5 s. The settling movement is
// left out of the result.
float DriftOnSlope(float slopeDegrees, float brake, const VehicleSettings& settings)
{
    VehicleTestRig rig;
    rig.AddGround(slopeDegrees);
    // Parked along the slope, nose uphill, just above the ground.
    const float slope = slopeDegrees * 3.14159265f / 180.0f;
    // The offset is 0.05 m along the normal of the tilted ground, not straight up. At 15 degrees
    // it is (0, 0.0483, -0.0129).
    const Vector3 onSlope{0.0f, 0.05f * std::cos(slope), -0.05f * std::sin(slope)};
    // The pitch equals the rotation AddGround gives the ground, so all four wheels start equally
    // far from it.
    VehicleController& car = rig.AddCar(settings, onSlope, {}, 0.0f, -slopeDegrees);
    car.brakeInput = brake;
    rig.Simulate(3.0f);
    const Vector3 start = rig.CarRoot().GetTransform().Position();
    rig.Simulate(5.0f);
    return Vector3::Distance(rig.CarRoot().GetTransform().Position(), start);
}

TEST(VehicleOnSlope, HeldBrakeHoldsOnFifteenDegrees)
{
    EXPECT_LT(DriftOnSlope(15.0f, 1.0f, VehicleSettings{}), 0.005f);
}

// Derives the slope from the settings, so it follows a change to the defaults. With an idle hold
// of 1000 N, for example, 0.8 * 1000 / (1100 * 9.81) is 0.074, whose arcsine is about 4.2 degrees.
TEST(VehicleOnSlope, IdleBrakeHoldsWhereItsForceSuffices)
{
    VehicleSettings settings;
    TestCarSpec recipe;
    // The idle brake of four wheels, 4 * rollingResistance * maxBrakeForce, holds m * g * sin(theta):
    // take a slope that asks for 80 % of it.
    const float idleHold = 4.0f * settings.rollingResistance * settings.maxBrakeForce;
    const float slope = std::asin(0.8f * idleHold / (recipe.mass * kGravity)) * 180.0f / 3.14159265f;
    // On nearly level ground holding would prove little. The check also stops the test if the
    // brakes could hold more than the car's weight by so much that asin gets an argument above 1:
    // the result is NaN, which is not greater than 1.
    ASSERT_GT(slope, 1.0f);
    EXPECT_LT(DriftOnSlope(slope, 0.0f, settings), 0.005f) << "slope " << slope << " degrees";
}

// Bounds the speed from both sides: with a limit of 25 m/s no step may read above 25.25, and the
// best reading must be at least 22.5. The upper bound is an ASSERT, so the run ends at the first
// step that breaks it.
TEST(VehicleTopSpeed, FullThrottleReachesButNeverExceedsMaxSpeedForward)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleSettings settings;
    settings.maxDriveForce = 5000.0f;
    settings.maxSpeedForward = 25.0f;
    VehicleController& car = rig.AddCar(settings);
    rig.Simulate(1.0f);
    float top = 0.0f;
    for (int i = 0; i < 1500; ++i) // 30 s, about 700 m: stays on the 2 km ground
    {
        car.throttleInput = 1.0f;
        rig.Step();
        top = std::max(top, car.speed());
        ASSERT_LE(car.speed(), settings.maxSpeedForward * 1.01f) << "step " << i;
    }
    EXPECT_GE(top, settings.maxSpeedForward * 0.9f);
}

// The configured values 41, 5200 and 0.65 differ from the expected end values 100, 3000 and 0.8,
// so a release that put the car's own settings back would fail here.
TEST(VehicleBoostRelease, AlwaysRestoresTheFixedEndValues)
{
    VehicleTestRig rig("MyStuntMobile");
    rig.AddGround();
    VehicleSettings settings;
    settings.maxSpeedForward = 41.0f;
    settings.maxDriveForce = 5200.0f;
    settings.forceCurveShape = 0.65f;
    VehicleController& car = rig.AddCar(settings);
    VehicleStandardInput& input = rig.CarRoot().AddComponent<VehicleStandardInput>();
    rig.Step();

    // Set once and left alone: the boost must last through all three steps until m_doBoostEnd is
    // raised, and the step that serves the release clears both flags.
    input.m_doBoost = true;
    rig.Step(3);
    EXPECT_FLOAT_EQ(car.maxSpeedForward, 300.0f);
    EXPECT_FLOAT_EQ(car.maxDriveForce, 10000.0f);
    EXPECT_FLOAT_EQ(car.forceCurveShape, 0.99f);
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f) << "full throttle for the whole boost";

    input.m_doBoostEnd = true;
    rig.Step();
    EXPECT_FLOAT_EQ(car.maxSpeedForward, 100.0f);
    EXPECT_FLOAT_EQ(car.maxDriveForce, 3000.0f);
    EXPECT_FLOAT_EQ(car.forceCurveShape, 0.8f);
    EXPECT_FALSE(input.m_doBoost);
    EXPECT_FALSE(input.m_doBoostEnd);

    // Releasing again without a boost changes nothing further, and BoostEndVehicle ignores history.
    car.BoostStartVehicle();
    // A value that belongs neither to the boost (10000) nor to its end (3000), so the result shows
    // that the end value is written outright and not worked out from the current one.
    car.maxDriveForce = 1234.0f;
    car.BoostEndVehicle();
    EXPECT_FLOAT_EQ(car.maxSpeedForward, 100.0f);
    EXPECT_FLOAT_EQ(car.maxDriveForce, 3000.0f);
    EXPECT_FLOAT_EQ(car.forceCurveShape, 0.8f);
}

// What a reset request should do in the named scene. At most one flag is set in the cases below;
// with neither, the car must stay where it lies.
struct ResetCase
{
    const char* scene;
    bool lifts;
    bool teleports;
};

// Has no state of its own: it only carries the ResetCase parameter, and each case builds its own
// rig in the test body.
class VehicleResetTest : public ::testing::TestWithParam<ResetCase>
{
};

TEST_P(VehicleResetTest, ServesTheRequestAsTheSceneWants)
{
    const ResetCase c = GetParam();
    VehicleTestRig rig(c.scene);
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{}, {0.0f, 0.05f, 0.0f}, {}, 30.0f);
    VehicleStandardInput& input = rig.CarRoot().AddComponent<VehicleStandardInput>();
    rig.Simulate(2.0f);

    // Tip the car on its side and give it some motion, as a crash would.
    host::Rigidbody& body = rig.CarBody();
    const Vector3 before = rig.CarRoot().GetTransform().Position();
    // The roll of 80 degrees goes on top of the unchanged yaw of 30, so the lifting case can check
    // that the heading survives. The step that follows lets the physics run with the new pose
    // before it is recorded in tipped.
    rig.CarRoot().GetTransform().SetRotation(host::Quaternion::Euler(0.0f, 30.0f, 80.0f));
    rig.Step();
    body.SetVelocity({1.0f, 0.0f, 2.0f});
    body.SetAngularVelocity({0.0f, 1.0f, 0.0f});
    const Vector3 tipped = rig.CarRoot().GetTransform().Position();

    // Far from the car in both position and heading, so a lift and a teleport cannot be mistaken
    // for each other: the lifting scene must ignore this pose and keep x near tipped.x, not 5.
    input.m_pos = {5.0f, 1.0f, 7.0f};
    input.m_rot = host::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    input.m_doReset = true;
    rig.Step();
    EXPECT_FALSE(input.m_doReset) << "the request is always cleared";

    const host::Transform& root = rig.CarRoot().GetTransform();
    if (c.lifts)
    {
        // The 0.1 m tolerance leaves room for the one step that has run since: at 1 m/s sideways
        // the car covers 0.02 m in it.
        EXPECT_NEAR(root.Position().y, tipped.y + 1.6f, 0.1f);
        EXPECT_NEAR(root.Position().x, tipped.x, 0.1f);
        EXPECT_LT(Vector3::Angle(root.Up(), Vector3::Up()), 2.0f) << "upright";
        EXPECT_NEAR(root.EulerAngles().y, 30.0f, 2.0f) << "keeps its heading";
    }
    else if (c.teleports)
    {
        EXPECT_LT(Vector3::Distance(root.Position(), input.m_pos), 0.05f);
        EXPECT_LT(host::Quaternion::Angle(root.Rotation(), input.m_rot), 1.0f);
        // One step of gravity adds 9.81 * 0.02, about 0.2 m/s, just under the limit; the earlier
        // speed of about 2.2 m/s would fail.
        EXPECT_LT(body.Velocity().Magnitude(), 0.25f) << "stopped, then one step of gravity";
        EXPECT_LT(body.AngularVelocity().Magnitude(), 0.05f);
    }
    else
    {
        // The car keeps its motion here, but 2.2 m/s for one step is under 0.05 m, and it must
        // still lie on its side.
        EXPECT_LT(Vector3::Distance(root.Position(), tipped), 0.2f);
        EXPECT_GT(Vector3::Angle(root.Up(), Vector3::Up()), 45.0f);
    }
    (void)before;
    (void)car;
}

INSTANTIATE_TEST_SUITE_P(Scenes, VehicleResetTest,
                         ::testing::Values(ResetCase{"MySceneMobile", true, false},
                                           ResetCase{"MyStuntMobile", false, true},
                                           ResetCase{"MyMainMenu", false, false}));

// The second pass asks for the pose already asked for, so a reset that did nothing for an
// unchanged pose would leave the new velocities in place. No step runs between the call and the
// checks, hence the exact zeros.
TEST(VehicleReset, SamePoseTwiceLeavesTheCarStill)
{
    VehicleTestRig rig("MyStuntMobile");
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    rig.Simulate(1.0f);
    const host::Quaternion rotation = host::Quaternion::Euler(0.0f, 45.0f, 0.0f);
    const Vector3 position{3.0f, 0.5f, 3.0f};
    for (int i = 0; i < 2; ++i)
    {
        rig.CarBody().SetVelocity({4.0f, 0.0f, 0.0f});
        rig.CarBody().SetAngularVelocity({0.0f, 2.0f, 0.0f});
        car.ResetVehicle2(rotation, position);
        EXPECT_EQ(rig.CarBody().Velocity(), Vector3::Zero());
        EXPECT_EQ(rig.CarBody().AngularVelocity(), Vector3::Zero());
    }
}

// Mirrors the controller's choice of reference body in the test and predicts the speed of each
// step from the state before it, so that a switch one step early or late shows up.
TEST(VehicleOnPlatform, SpeedIsMeasuredAgainstThePlatformOneStepLater)
{
    VehicleTestRig rig;
    host::Rigidbody& platform = rig.AddPlatform(60.0f);
    // The car drops onto a platform that is already moving forwards.
    VehicleController& car = rig.AddCar(VehicleSettings{}, {0.0f, 0.3f, -10.0f});
    const Vector3 platformVelocity{0.0f, 0.0f, 3.0f};
    // The target is summed up here and not read back each step. Moving it by 3 * 0.02 = 0.06 m per
    // step gives the platform its 3 m/s.
    Vector3 platformPosition = platform.GetGameObject().GetTransform().Position();

    // Once true it stays true, so from then on every step is checked against the platform.
    bool referenceIsPlatform = false; // what the controller uses in the coming step
    int firstRelativeStep = -1;
    Vector3 previousVelocity = rig.CarBody().Velocity();
    Vector3 previousPlatformVelocity = platform.Velocity();
    Vector3 previousForward = rig.CarRoot().GetTransform().Forward();
    for (int i = 0; i < 150; ++i)
    {
        platformPosition += platformVelocity * 0.02f;
        platform.MovePosition(platformPosition);
        car.brakeInput = 1.0f; // held brakes carry the car along with the platform
        rig.Step();
        // The controller measures its speed at the start of the step from the state the last step left.
        const Vector3 reference = referenceIsPlatform ? previousPlatformVelocity : Vector3::Zero();
        // A car carried along at 3 m/s on a platform moving at 3 m/s must read 0; measured against
        // the world it would read 3.
        ASSERT_NEAR(car.speed(), Vector3::Dot(previousVelocity - reference, previousForward), 1e-3f)
            << "step " << i << (referenceIsPlatform ? " (relative)" : " (absolute)");
        if (referenceIsPlatform && firstRelativeStep < 0)
            firstRelativeStep = i;

        int onPlatform = 0;
        // Airborne wheels and wheels on another body do not count. Three of the four are enough
        // for the switch.
        for (const WheelData& wd : car.wheelData())
            if (wd.grounded && wd.hit.collider && wd.hit.collider.Get()->AttachedRigidbody() == &platform)
                ++onPlatform;
        // More than half of the wheels on the platform in this step: the reference from the next one.
        if (onPlatform > 2)
            referenceIsPlatform = true;
        // Taken after the step, as this is the state the next step starts from.
        previousVelocity = rig.CarBody().Velocity();
        previousPlatformVelocity = platform.Velocity();
        previousForward = rig.CarRoot().GetTransform().Forward();
    }
    ASSERT_GT(firstRelativeStep, 0) << "the car never settled on the platform";
    EXPECT_NEAR(car.speed(), 0.0f, 0.1f) << "carried along, the car does not move relative to the platform";
    EXPECT_NEAR(rig.CarBody().Velocity().z, 3.0f, 0.2f);
}

} // namespace
} // namespace Kestrel::test
