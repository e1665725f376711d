// Activation of the player car's controller (the messages for bad wheel lists), pause and single
// step, and the steering range at a standstill.

#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

TEST(VehicleActivation, EmptyWheelListWarnsAndSwitchesOff)
{
    VehicleTestRig rig;
    host::GameObject& root = rig.AddCarBody();
    host::LogCapture log;
    // Adding the controller to an inactive object delays its activation until SetActive(true), by
    // which time the log capture is already listening.
    root.SetActive(false);
    VehicleController& car = root.AddComponent<VehicleController>();
    root.SetActive(true);
    EXPECT_FALSE(car.Enabled());
    EXPECT_TRUE(log.ContainsSubstring("the wheels list is empty"));
    int warnings = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines. It must be exactly one,
    // which a substring check alone would not show.
    for (const host::LogLine& line : log.Lines())
        warnings +=
            line.level == host::LogLevel::Warning && line.text.find("wheels list") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    rig.Step(10); // nothing happens afterwards
    EXPECT_TRUE(car.wheelData().empty());
}

TEST(VehicleActivation, MissingPhysicsWheelNamesTheCar)
{
    VehicleTestRig rig;
    host::GameObject& root = rig.AddCarBody();
    host::LogCapture log;
    root.SetActive(false);
    VehicleController& car = root.AddComponent<VehicleController>();
    // Two default entries get past the empty-list check, so activation reaches the check for the
    // physics wheel of each entry.
    car.wheels.resize(2); // entries without a physics wheel
    root.SetActive(true);
    EXPECT_FALSE(car.Enabled());
    EXPECT_TRUE(log.Contains("A physics wheel is missing in the list of wheels for this vehicle: TestCar"));
}

// A crowd far past what one level needs: every car gets all its wheels and stands on them.
TEST(VehicleCrowd, TwoHundredCarsAllStandOnTheirWheels)
{
    VehicleTestRig rig;
    rig.AddGround();
    host::LogCapture log;
    std::vector<VehicleController*> cars;
    // Rows of 20 cars, 6 m apart in a row and 8 m between rows, so they do not overlap. Car 45 is
    // in column 5 of row 2, at x = 30 and z = 16.
    for (int i = 0; i < 200; ++i)
        cars.push_back(&rig.AddCar({}, {static_cast<float>(i % 20) * 6.0f, 0.05f, static_cast<float>(i / 20) * 8.0f}));
    rig.Simulate(1.0f);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
    for (std::size_t i = 0; i < cars.size(); ++i)
    {
        std::vector<host::WheelCollider*> wheels;
        cars[i]->GetGameObject().GetComponentsInChildren(wheels);
        // Asserted before the loop, because a car without wheels would otherwise pass with nothing
        // checked.
        ASSERT_EQ(wheels.size(), 4u) << "car " << i;
        for (const host::WheelCollider* wheel : wheels)
        {
            EXPECT_TRUE(wheel->WheelIdentity()) << "car " << i;
            EXPECT_TRUE(wheel->IsGrounded()) << "car " << i;
        }
        EXPECT_TRUE(cars[i]->Enabled());
    }
}

TEST(VehicleActivation, CaliperBelowItsWheelIsWarnedAbout)
{
    VehicleTestRig rig;
    // This first activation has no caliper. Switching the root off and on again below makes the
    // controller repeat its checks with the caliper in place.
    VehicleController& car = rig.AddCar(VehicleSettings{});
    host::GameObject& root = rig.CarRoot();
    host::GameObject* wheel = car.wheels[0].wheelTransform.Get();
    host::GameObject& caliper = rig.World().CreateObject("CaliperFL", wheel);
    root.SetActive(false);
    car.wheels[0].caliperTransform = caliper.GetHandle();
    // Starts after the first activation, so the warning can only come from the second one.
    host::LogCapture log;
    root.SetActive(true);
    EXPECT_TRUE(car.Enabled()) << "only a warning";
    EXPECT_TRUE(log.ContainsSubstring(
        ": caliper (CaliperFL) should not be child of wheel (WheelFL).\nVisual issues"));
}

TEST(VehiclePause, SingleStepAdvancesExactlyOnePhysicsStep)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    rig.Simulate(0.5f);
    car.SetPaused(true);
    // An out-of-range value works as a marker: it stays 5 while the controller is held and becomes
    // 1 as soon as one of its steps runs.
    car.throttleInput = 5.0f; // clamped only by a physics step of the controller
    rig.Step(3);
    EXPECT_FLOAT_EQ(car.throttleInput, 5.0f) << "paused: no controller step";

    // Only asks for the step; the controller runs it during the next rig step and is then held
    // again.
    car.SingleStep();
    rig.Step();
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f) << "one step ran";
    // Sets the marker again, so a second controller step would show.
    car.throttleInput = 5.0f;
    rig.Step(3);
    EXPECT_FLOAT_EQ(car.throttleInput, 5.0f) << "and only one";

    car.SetPaused(false);
    rig.Step();
    EXPECT_FLOAT_EQ(car.throttleInput, 1.0f);
}

TEST(VehicleSteering, LimitKeepsFullLockAtAStandstill)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleSettings settings;
    settings.steeringLimit = true;
    settings.maxSteerAngle = 35.0f;
    VehicleController& car = rig.AddCar(settings);
    // Settles the car first, because the limit depends on speed and full lock is only expected at
    // rest.
    rig.Simulate(2.0f);
    car.steerInput = 1.0f;
    rig.Step();
    EXPECT_NEAR(car.speed(), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(car.steerAngle(), 35.0f);
    // Wheel 0 is a steered front wheel and wheel 2 a rear one, so the full 35 degrees must show on
    // the first and nothing on the second.
    EXPECT_FLOAT_EQ(car.wheelData()[0].steerAngle, 35.0f);
    EXPECT_FLOAT_EQ(car.wheelData()[2].steerAngle, 0.0f) << "rear wheels are not steered";
}

} // namespace
} // namespace Kestrel::test
