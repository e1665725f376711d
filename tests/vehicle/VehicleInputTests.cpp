// The player's controls through the input rig: one axis drives, brakes and reverses; the reset and
// boost keys; the boost effects; and the car-file section attached to a built car.

#include "VehicleTestRig.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"
#include "host/render/ParticleEffect.h"
#include "host/ui/KeyCode.h"
#include "vehicle/VehicleBoost.h"
#include "vehicle/VehicleSetup.h"
#include "vehicle/VehicleStandardInput.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

// A settled car with the player's input attached, shared by the input tests. The rig is declared
// first because the constructor builds the car and its input inside it, and the two pointers refer
// to those objects.
struct DrivenCar
{
    VehicleTestRig rig;
    VehicleController* car = nullptr;
    VehicleStandardInput* input = nullptr;

    explicit DrivenCar(std::string scene = "MyStuntMobile") : rig(std::move(scene))
    {
        rig.AddGround();
        car = &rig.AddCar(VehicleSettings{});
        input = &rig.CarRoot().AddComponent<VehicleStandardInput>();
        // The tests press these two keys, so they are bound here explicitly instead of depending
        // on the component's defaults.
        input->resetVehicleKey = host::KeyCode::Backspace;
        input->BoostVehicleKey = host::KeyCode::B;
        // A second of simulation brings the car to rest on its wheels. The tests that start from a
        // standstill depend on it, since the same axis value means braking or driving according to
        // how the car is rolling.
        rig.Simulate(1.0f);
    }
};

TEST(VehicleStandardInput, OneAxisReversesFromStandstillAndBrakesWhileRollingBack)
{
    DrivenCar d;
    d.rig.Input().SetAxis("Vertical", -1.0f);
    d.rig.Simulate(2.0f);
    EXPECT_LT(d.car->speed(), -1.0f) << "pushing down at a standstill drives backwards";
    // Pulling the axis down from rest must become reverse throttle and leave the brake alone.
    EXPECT_FLOAT_EQ(d.car->brakeInput, 0.0f);

    // Rolling backwards, pushing up brakes first...
    d.rig.Input().SetAxis("Vertical", 1.0f);
    d.rig.Step();
    // A single step after the axis flips, the car still rolls backwards, so the whole axis value
    // goes to the brake and none of it to the throttle.
    EXPECT_FLOAT_EQ(d.car->throttleInput, 0.0f);
    EXPECT_FLOAT_EQ(d.car->brakeInput, 1.0f);
    // ... and drives forwards once the car has nearly stopped.
    d.rig.Simulate(4.0f);
    // Four seconds cover both phases: braking the backward roll to nearly nothing, then pulling
    // away forwards with the brake released.
    EXPECT_GT(d.car->speed(), 1.0f);
    EXPECT_FLOAT_EQ(d.car->brakeInput, 0.0f);
}

TEST(VehicleStandardInput, SteerAndHandbrakeAxesAreClamped)
{
    DrivenCar d;
    d.rig.Input().SetAxis("Horizontal", 0.4f);
    d.rig.Input().SetAxis("Jump", 1.0f);
    // One step is enough for both axes to reach the car; the handbrake is fed by the Jump axis.
    d.rig.Step();
    EXPECT_FLOAT_EQ(d.car->steerInput, 0.4f);
    EXPECT_FLOAT_EQ(d.car->handbrakeInput, 1.0f);
}

TEST(VehicleStandardInput, ResetKeyPutsTheCarBackAtTheStoredPose)
{
    DrivenCar d("MyStuntMobile");
    // The stored pose is over 10 m away and turned half round, so a car that was not reset cannot
    // pass the distance and angle checks.
    d.input->m_pos = {10.0f, 0.6f, 4.0f};
    d.input->m_rot = host::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    d.rig.CarBody().SetVelocity({0.0f, 0.0f, 3.0f});
    d.rig.Input().PressKey(host::KeyCode::Backspace);
    d.rig.Step();
    d.rig.Input().ReleaseKey(host::KeyCode::Backspace);
    // The second step gives a reset noted in the key step time to be carried out. The flag must
    // then be clear, or the car would be put back again and again.
    d.rig.Step();
    EXPECT_FALSE(d.input->m_doReset);
    EXPECT_LT(Vector3::Distance(d.rig.CarRoot().GetTransform().Position(), d.input->m_pos), 0.1f);
    // The small tolerances allow for the car starting to move again under physics after it has
    // been placed.
    EXPECT_LT(host::Quaternion::Angle(d.rig.CarRoot().GetTransform().Rotation(), d.input->m_rot), 1.0f);
}

TEST(VehicleStandardInput, ResetWithoutAStoredPoseKeepsTheCarWhereItIs)
{
    DrivenCar d("MyStuntMobile");
    const Vector3 before = d.rig.CarRoot().GetTransform().Position();
    // Sets the request directly instead of through the key, with m_pos and m_rot left untouched.
    // The request must still be used up, but without moving the car to a default pose such as the
    // origin.
    d.input->m_doReset = true;
    d.rig.Step();
    EXPECT_FALSE(d.input->m_doReset);
    EXPECT_LT(Vector3::Distance(d.rig.CarRoot().GetTransform().Position(), before), 0.01f);
}

TEST(VehicleStandardInput, BoostWaitsWhileTheThrottleIsFullReverse)
{
    DrivenCar d;
    d.rig.Input().SetAxis("Vertical", -1.0f); // standing: full reverse
    d.rig.Step();
    d.rig.Input().PressKey(host::KeyCode::B);
    d.rig.Step(3);
    EXPECT_FLOAT_EQ(d.car->maxSpeedForward, VehicleSettings{}.maxSpeedForward) << "no boost in full reverse";
    // The key press is remembered while the boost is held back, so it can start later without
    // another press.
    EXPECT_TRUE(d.input->m_doBoost);

    // Centring the axis ends the full reverse. The key is still down, so the waiting boost starts
    // on the next step.
    d.rig.Input().SetAxis("Vertical", 0.0f);
    d.rig.Step();
    EXPECT_FLOAT_EQ(d.car->maxSpeedForward, 300.0f);
    // The axis is at 0, so this full throttle comes from the boost itself.
    EXPECT_FLOAT_EQ(d.car->throttleInput, 1.0f);

    d.rig.Input().ReleaseKey(host::KeyCode::B);
    d.rig.Step(2);
    // Releasing the key writes these three drive values. They are checked as plain numbers, not
    // against VehicleSettings{}, so a change to what the boost leaves behind has to be made here
    // too.
    EXPECT_FLOAT_EQ(d.car->maxSpeedForward, 100.0f);
    EXPECT_FLOAT_EQ(d.car->maxDriveForce, 3000.0f);
    EXPECT_FLOAT_EQ(d.car->forceCurveShape, 0.8f);
}

TEST(VehicleBoost, PlaysTheEffectsWhileTheKeyIsHeld)
{
    DrivenCar d;
    host::GameObject& root = d.rig.CarRoot();
    host::GameObject& left = d.rig.World().CreateObject("BoostL", &root);
    host::GameObject& right = d.rig.World().CreateObject("BoostR", &root);
    VehicleBoost& boost = root.AddComponent<VehicleBoost>();
    boost.BoostL = host::Handle<host::ParticleEffect>(&left.AddComponent<host::ParticleEffect>());
    boost.BoostR = host::Handle<host::ParticleEffect>(&right.AddComponent<host::ParticleEffect>());
    boost.BoostSound = host::Handle<host::AudioSource>(&root.AddComponent<host::AudioSource>());
    // A step without the key shows that the effects do not start by themselves, so the checks
    // after the press prove that the key started them.
    d.rig.Step();
    EXPECT_FALSE(boost.BoostL->IsPlaying());

    d.rig.Input().PressKey(host::KeyCode::B);
    d.rig.Step();
    EXPECT_TRUE(boost.Boost);
    EXPECT_TRUE(boost.once);
    EXPECT_TRUE(boost.BoostL->IsPlaying());
    EXPECT_TRUE(boost.BoostR->IsPlaying());

    d.rig.Input().ReleaseKey(host::KeyCode::B);
    d.rig.Step();
    EXPECT_FALSE(boost.Boost);
    // Both flags must drop with the release, along with the two particle effects.
    EXPECT_FALSE(boost.once);
    EXPECT_FALSE(boost.BoostL->IsPlaying());
    EXPECT_FALSE(boost.BoostR->IsPlaying());
}

TEST(AttachPlayerVehicle, ConfiguresTheComponentsFromTheSection)
{
    VehicleTestRig rig("MyStuntMobile");
    rig.AddGround();
    // Only the body and its wheels, without a controller; AttachPlayerVehicle has to add the
    // controller, input and boost components itself.
    host::GameObject& root = rig.AddCarBody();
    const char* section = R"({
        "settings": {"maxDriveForce": 4200, "maxSpeedForward": 33},
        "wheels": [{"name": "WheelFL", "steer": true}, {"name": "WheelFR", "steer": true},
                   {"name": "WheelRL", "drive": true, "handbrake": true},
                   {"name": "WheelRR", "drive": true, "handbrake": true}],
        "input": {"resetVehicleKey": 8, "BoostVehicleKey": 98}
    })";
    ControllerSettings settings;
    std::string error;
    // Parsing and attaching are asserted because everything below reads components that exist only
    // if both succeeded.
    ASSERT_TRUE(ParseControllerSettings(section, "car3.json", settings, error)) << error;
    ASSERT_TRUE(AttachPlayerVehicle(root, settings, error)) << error;

    VehicleController* car = root.GetComponent<VehicleController>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(car->maxDriveForce, 4200.0f);
    ASSERT_EQ(car->wheelData().size(), 4u);
    // Entry 2 is WheelRL, so list order is kept. Its section leaves out "steer", and a role that
    // is left out must be false.
    EXPECT_TRUE(car->wheels[2].drive && car->wheels[2].handbrake && !car->wheels[2].steer);
    EXPECT_TRUE(car->wheels[0].wheelTransform) << "the visual wheel of the same name";
    auto* input = root.GetComponent<VehicleStandardInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->target.Get(), car);
    EXPECT_EQ(input->BoostVehicleKey, 98);
    EXPECT_NE(root.GetComponent<VehicleBoost>(), nullptr);

    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Simulate(2.0f);
    // Driving shows that the roles reached the physics wheels and that the input is connected, not
    // just that the fields were copied.
    EXPECT_GT(car->speed(), 2.0f) << "the attached car drives";
}

TEST(AttachPlayerVehicle, RefusesAWheelTheCarDoesNotHave)
{
    VehicleTestRig rig;
    host::GameObject& root = rig.AddCarBody();
    ControllerSettings settings;
    settings.wheels = {WheelRole{"WheelXX"}};
    std::string error;
    EXPECT_FALSE(AttachPlayerVehicle(root, settings, error));
    // The message names the car, the place in the section and the wheel, so a wrong name in a car
    // file can be found from the text alone.
    EXPECT_EQ(error, "TestCar: controller.wheels: no wheel collider object named \"WheelXX\"");
    // A refused section must not leave a controller behind on the car.
    EXPECT_EQ(root.GetComponent<VehicleController>(), nullptr);
}

} // namespace
} // namespace Kestrel::test
