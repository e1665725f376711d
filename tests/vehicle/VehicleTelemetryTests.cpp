// The telemetry overlay: each wheel's line character for character in both data modes, the whole
// text of a car at rest on its springs, and the toggle key through the input rig.
#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/physics/PhysicsMaterial.h"
#include "host/render/NullRenderer.h"
#include "host/ui/KeyCode.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleDamage.h"
#include "vehicle/VehicleTelemetry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kestrel::test
{
namespace
{

// Fills one wheel by hand, with no physics in the world, and varies only contact, mode and ground,
// so each difference between the lines comes from one of these three.
TEST(VehicleTelemetry, WheelLinesCharacterForCharacter)
{
    host::World world;
    host::GameObject& wheelObject = world.CreateObject("WheelFL");
    auto asphalt = std::make_shared<host::PhysicsMaterial>();
    asphalt->name = "asphalt";
    // Three kinds of ground are told apart: a named material prints its name in brackets, one
    // without a surface material prints [no mat] after its grip and drag, and a null ground prints
    // a bare no mat without those numbers.
    GroundMaterial ground;
    ground.surfaceMaterial = asphalt;
    ground.grip = 0.9f;
    ground.drag = 0.12f;
    GroundMaterial unnamed;
    unnamed.grip = 1.0f;
    unnamed.drag = 0.1f;

    WheelData wheel;
    wheel.transform = &wheelObject;
    wheel.angularVelocity = 10.0f; // 95.5 rpm
    wheel.suspensionCompression = 0.456f;
    // Differs from hit.force on purpose: the line prints this value as 3457, while the running sum
    // takes the 3000 of the contact.
    wheel.downforce = 3456.7f;
    wheel.tireSlip = {0.123f, -1.5f};
    wheel.tireForce = {-1234.4f, 567.5f};
    wheel.downforceRatio = 1.25f;
    wheel.combinedTireSlip = 2.04f;
    wheel.hit.force = 3000.0f;

    // One expected line, with the amount the call must add to the caller's sum. A wheel in the air
    // adds nothing, even though hit.force is still set.
    struct Case
    {
        bool grounded;
        VehicleTelemetry::DataMode mode;
        const GroundMaterial* ground;
        const char* line;
        float forceAdded;
    };
    using Mode = VehicleTelemetry::DataMode;
    // Widths, signs and trailing blanks are part of the expected text. So is the rounding: the
    // ratio 1.25 must print as 1.3, where formatting that rounds halves to even would give 1.2.
    const Case cases[] = {
        {false, Mode::TireSlipAndForce, &ground, "WheelFL   ×   95 rpm  C: 0.--  \n", 0.0f},
        {false, Mode::GroundMaterial, &ground, "WheelFL   ×   95 rpm  C: 0.--  \n", 0.0f},
        {true, Mode::TireSlipAndForce, &ground,
         "WheelFL   ×   95 rpm  C: 0.46  F: 3457  Sx:  0.12 Sy: -1.50 Fx:-1234 Fy:  568  \n", 3000.0f},
        {true, Mode::GroundMaterial, &ground,
         "WheelFL   ×   95 rpm  C: 0.46  F: 1.3 %  Slip: 2.0  Grip: 0.9 Drag: 0.1  [asphalt]\n", 3000.0f},
        {true, Mode::GroundMaterial, &unnamed,
         "WheelFL   ×   95 rpm  C: 0.46  F: 1.3 %  Slip: 2.0  Grip: 1.0 Drag: 0.1  [no mat]\n", 3000.0f},
        {true, Mode::GroundMaterial, nullptr, "WheelFL   ×   95 rpm  C: 0.46  F: 1.3 %  Slip: 2.0  no mat\n",
         3000.0f},
    };
    VehicleTelemetry& telemetry = world.CreateObject("Overlay").AddComponent<VehicleTelemetry>();
    for (const Case& c : cases)
    {
        wheel.grounded = c.grounded;
        wheel.groundMaterial = c.ground;
        telemetry.dataMode = c.mode;
        // Starts at 100 and not at 0, to show that the call adds to the sum and does not overwrite
        // it.
        float sum = 100.0f;
        EXPECT_EQ(telemetry.GetWheelTelemetry(wheel, sum), c.line);
        EXPECT_EQ(sum, 100.0f + c.forceAdded) << c.line;
    }
}

TEST(VehicleTelemetry, ACarAtRestShowsItsWeightAsThePerceivedMassAndTheAudioGear)
{
    VehicleTestRig rig;
    rig.AddGround();
    rig.AddCar(VehicleSettings{});
    // The components are added while the car is inactive, so they activate together once it is
    // complete.
    rig.CarRoot().SetActive(false);
    rig.CarRoot().AddComponent<VehicleAudio>();
    auto& telemetry = rig.CarRoot().AddComponent<VehicleTelemetry>();
    rig.CarRoot().SetActive(true);
    rig.Simulate(2.0f);

    const std::string& text = telemetry.telemetryText();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("V:   0.0 m/s    0.0 km/h   0.0 mph    0.0º\n\n", 0), 0u) << text;
    for (const char* wheel : {"WheelFL   ×    0 rpm  C:", "WheelFR   ×", "WheelRL   ×", "WheelRR   ×"})
        EXPECT_NE(text.find(wheel), std::string::npos) << wheel << " in\n" << text;
    // The springs hold the whole car: the perceived mass is the body's mass.
    const std::size_t at = text.find("Perceived mass:");
    ASSERT_NE(at, std::string::npos) << text;
    // The label is 15 characters long; the 7 after it hold the number, and stof skips the leading
    // blanks. The tolerance of 11 kg is 1 % of the mass.
    EXPECT_NEAR(std::stof(text.substr(at + 15, 7)), 1100.0f, 11.0f) << text;
    EXPECT_NE(text.find("\n                Rigidbody mass: 1100.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nAudio gear/rpm: 0   600"), std::string::npos) << text;
}

TEST(VehicleTelemetry, TheToggleKeyHidesTheOverlayAndWithShiftSwitchesTheData)
{
    VehicleTestRig rig;
    rig.AddGround();
    rig.AddCar(VehicleSettings{});
    auto& telemetry = rig.CarRoot().AddComponent<VehicleTelemetry>();
    host::GameObject& plate = rig.World().CreateObject("TelemetryBox");
    telemetry.box = plate.GetHandle();
    rig.Step();
    EXPECT_TRUE(plate.ActiveSelf());

    // A full key press takes two steps, one with the key down and one after its release, so the
    // next call counts as a new press and not as the same key still held.
    auto press = [&](int key)
    {
        rig.Input().PressKey(key);
        rig.Step();
        rig.Input().ReleaseKey(key);
        rig.Step();
    };
    // Shift stays down across both presses of Y. It is released before the third, which then
    // changes show instead of the data mode.
    rig.Input().PressKey(host::KeyCode::LeftShift);
    press(host::KeyCode::Y);
    EXPECT_TRUE(telemetry.show) << "shift+Y keeps the overlay up";
    EXPECT_EQ(telemetry.dataMode, VehicleTelemetry::DataMode::GroundMaterial);
    EXPECT_NE(telemetry.telemetryText().find("Slip:"), std::string::npos);
    press(host::KeyCode::Y);
    EXPECT_EQ(telemetry.dataMode, VehicleTelemetry::DataMode::TireSlipAndForce) << "and wraps round";
    rig.Input().ReleaseKey(host::KeyCode::LeftShift);
    press(host::KeyCode::Y);
    EXPECT_FALSE(telemetry.show);
    EXPECT_FALSE(plate.ActiveSelf());
    press(host::KeyCode::Y);
    EXPECT_TRUE(telemetry.show);
    EXPECT_TRUE(plate.ActiveSelf());
}

TEST(VehicleTelemetry, GizmosDrawTheCentreOfMassAndEachGroundedWheelsForces)
{
    VehicleTestRig rig;
    host::NullRenderer renderer;
    rig.World().AddSystem(&renderer);
    rig.AddGround();
    rig.AddCar(VehicleSettings{});
    auto& telemetry = rig.CarRoot().AddComponent<VehicleTelemetry>();
    rig.Simulate(1.0f);
    // Both settings of gizmosAtPhysicsPos must give the same number of lines; only the place where
    // they are drawn may differ.
    for (const bool atPhysicsPos : {false, true})
    {
        telemetry.gizmosAtPhysicsPos = atPhysicsPos;
        telemetry.gizmos = false;
        // Counted afresh in each pass, as lines drawn earlier may still be in the list. Update is
        // called directly, so no other component runs between the counts.
        const std::size_t before = renderer.Lines().Count();
        telemetry.Update();
        EXPECT_EQ(renderer.Lines().Count(), before);
        telemetry.gizmos = true;
        // A cross is three lines, so a wheel takes 1 + 3 + 1 + 1 = 6 and the whole drawing 3 + 24
        // = 27. This holds only with all four wheels on the ground, which is why the car settles
        // for a second first.
        telemetry.Update();
        // A cross for the centre of mass, then per wheel: force, contact cross, tire force, slip.
        EXPECT_EQ(renderer.Lines().Count(), before + 3 + 4 * 6);
        // The first line after the three of the centre of mass, which is the force line of the
        // first wheel.
        const host::DebugLine& suspension = renderer.Lines().Lines()[before + 3];
        EXPECT_NEAR(suspension.from.y, 0.0f, 0.02f) << "at the ground under the wheel";
        EXPECT_GT(suspension.to.y, suspension.from.y) << "the suspension force points up";
    }
    // The renderer is declared after the rig and so is destroyed before it; the world must let go
    // of it first.
    rig.World().RemoveSystem(&renderer);
}


// A car that has hit nothing must show three zero amounts and no repair marker.
TEST(VehicleTelemetry, ACarWithDamageShowsItsDamageAmounts)
{
    VehicleTestRig rig;
    rig.AddGround();
    rig.AddCar(VehicleSettings{});
    rig.CarRoot().SetActive(false);
    rig.CarRoot().AddComponent<VehicleDamage>();
    auto& telemetry = rig.CarRoot().AddComponent<VehicleTelemetry>();
    rig.CarRoot().SetActive(true);
    rig.Simulate(0.5f);
    EXPECT_NE(telemetry.telemetryText().find("\nDamage mesh/collider/node: 0.00 0.00 0.00  "), std::string::npos)
        << telemetry.telemetryText();
    EXPECT_EQ(telemetry.telemetryText().find("REPAIRING"), std::string::npos);
}

} // namespace
} // namespace Kestrel::test
