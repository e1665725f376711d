// The development tools around the player car, driven through the input rig: the car switcher,
// freezing and kicking a body, slow motion and reload, and the steering-wheel and brake-light visuals.
#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/ui/KeyCode.h"
#include "vehicle/BodyImpulse.h"
#include "vehicle/BodyPause.h"
#include "vehicle/SceneTools.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/VehicleManager.h"
#include "vehicle/VehicleStandardInput.h"
#include "vehicle/VehicleTelemetry.h"
#include "vehicle/VehicleVisualEffects.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

// Presses and releases a key with a physics step after each, so a tool that notes the key in one
// step and acts on it in the next has finished when this returns. The key ends up released, so a
// second Tap of the same key counts as a new press.
void Tap(VehicleTestRig& rig, int key)
{
    rig.Input().PressKey(key);
    rig.Step();
    rig.Input().ReleaseKey(key);
    rig.Step();
}

TEST(VehicleManager, SelectionWrapsBothWaysAndAnEmptyListSelectsNothing)
{
    VehicleTestRig rig;
    rig.AddGround();
    host::GameObject& managerObject = rig.World().CreateObject("Manager");
    // Kept inactive until the vehicles list is filled, so the manager's activation sees all three
    // cars rather than an empty list.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<VehicleManager>();
    std::vector<VehicleController*> cars;
    for (int i = 0; i < 3; ++i)
    {
        cars.push_back(&rig.AddCar(VehicleSettings{}, {static_cast<float>(i) * 5.0f, 0.05f, 0.0f}));
        // CarRoot() is the root of the car added last, so calling it right after AddCar gives each
        // of the three cars an input component of its own.
        rig.CarRoot().AddComponent<VehicleStandardInput>();
        manager.vehicles.emplace_back(cars.back());
    }
    managerObject.SetActive(true);
    rig.Step();
    EXPECT_EQ(manager.currentVehicleIdx(), 0);

    struct Case
    {
        int key;
        int expected;
    };
    // Each row continues from the selection left by the row before. Starting at 0, PageUp wraps
    // back to 2 and PageDown wraps forward to 0; three Tabs give 1, 2 and 0, and the last PageUp
    // leaves car 2 selected. Reordering the rows changes the expected values and the checks after
    // the loop.
    const Case steps[] = {{host::KeyCode::PageUp, 2}, {host::KeyCode::PageDown, 0}, {host::KeyCode::Tab, 1},
                          {host::KeyCode::Tab, 2},    {host::KeyCode::Tab, 0},      {host::KeyCode::PageUp, 2}};
    for (const Case& c : steps)
    {
        Tap(rig, c.key);
        EXPECT_EQ(manager.currentVehicleIdx(), c.expected) << "key " << c.key;
    }
    // Only the selected car listens to the player; the others are parked with their brakes on.
    for (int i = 0; i < 3; ++i)
    {
        // The last key in the table left index 2 selected.
        const bool selected = i == 2;
        EXPECT_EQ(cars[static_cast<std::size_t>(i)]->GetGameObject().GetComponent<VehicleStandardInput>()->Enabled(),
                  selected);
        if (!selected)
        {
            EXPECT_EQ(cars[static_cast<std::size_t>(i)]->brakeInput, 1.0f);
            EXPECT_EQ(cars[static_cast<std::size_t>(i)]->throttleInput, 0.0f);
        }
    }
    // With three cars the valid indices are 0 to 2, so 3 is the first one past the end. The
    // selection must stay as it was instead of being cleared or clamped.
    manager.SelectVehicle(3);
    EXPECT_EQ(manager.currentVehicleIdx(), 2) << "an index past the end is ignored";

    // An empty list has no index to wrap to. Stepping either way must therefore stay at -1, and
    // the current vehicle must be null rather than a reference to a car that was in the list
    // before.
    manager.vehicles.clear();
    manager.SelectVehicle(-1);
    manager.SelectNextVehicle();
    EXPECT_EQ(manager.currentVehicleIdx(), -1);
    manager.SelectPreviousVehicle();
    EXPECT_EQ(manager.currentVehicleIdx(), -1);
    EXPECT_EQ(manager.currentVehicle(), nullptr);
}

TEST(VehicleManager, CommonInputTelemetryAndCameraFollowTheSelectedCar)
{
    // With the override on, the manager's common input replaces the car's own. With it off, the
    // car's own input stays in charge and the common one is switched off until a car without its
    // own is selected.
    for (const bool overrideOwn : {true, false})
    {
        VehicleTestRig rig;
        rig.AddGround();
        host::GameObject& rigObject = rig.World().CreateObject("CameraRig");
        auto& camera = rigObject.AddComponent<VehicleCameraController>();
        host::GameObject& managerObject = rig.World().CreateObject("Manager");
        managerObject.SetActive(false);
        auto& commonInput = managerObject.AddComponent<VehicleStandardInput>();
        auto& commonTelemetry = managerObject.AddComponent<VehicleTelemetry>();
        auto& manager = managerObject.AddComponent<VehicleManager>();
        manager.overrideVehicleComponents = overrideOwn;
        manager.cameraController = host::Handle<VehicleCameraController>(&camera);
        VehicleController& a = rig.AddCar(VehicleSettings{}, {0.0f, 0.05f, 0.0f});
        // Has to come before the second AddCar, because CarRoot() moves on to the newest car. Only
        // the first car gets its own input.
        auto& ownInput = rig.CarRoot().AddComponent<VehicleStandardInput>();
        VehicleController& b = rig.AddCar(VehicleSettings{}, {5.0f, 0.05f, 0.0f}); // no own input
        manager.vehicles = {host::Handle<VehicleController>(&a), host::Handle<VehicleController>(&b)};
        managerObject.SetActive(true);
        rig.Step();

        EXPECT_EQ(camera.target.Get(), &a.GetGameObject());
        EXPECT_EQ(ownInput.Enabled(), !overrideOwn);
        EXPECT_EQ(commonInput.Enabled(), overrideOwn);
        // With the override off, the common input is disabled at this point, so its target is not
        // checked.
        if (overrideOwn)
        {
            EXPECT_EQ(commonInput.target.Get(), &a);
        }
        Tap(rig, host::KeyCode::Tab);
        EXPECT_EQ(camera.target.Get(), &b.GetGameObject());
        // Holds in both runs, though for different reasons: with the override on it was already
        // disabled, and with it off it is switched off because its car is no longer selected.
        EXPECT_FALSE(ownInput.Enabled());
        EXPECT_TRUE(commonInput.Enabled()) << "the car without its own input gets the common one";
        EXPECT_EQ(commonInput.target.Get(), &b);
        EXPECT_EQ(commonTelemetry.target.Get(), &b);
    }
}

TEST(BodyPause, TheKeyFreezesTheCarAtTheNextStepAndGivesItsMotionBack)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    auto& pause = rig.CarRoot().AddComponent<BodyPause>();
    rig.Simulate(0.5f);
    // The upward part tells restored motion from a car merely resting on its wheels, whose
    // vertical speed would be near 0.
    rig.CarBody().SetVelocity({0.0f, 4.0f, 3.0f});
    rig.Input().PressKey(host::KeyCode::P);
    rig.Step();
    rig.Input().ReleaseKey(host::KeyCode::P);
    // Taken after the key step but before the freeze has to be complete. The car moves at 5 m/s (4
    // up, 3 along), about 0.1 m per 0.02 s step, which is why the check below allows 0.2 m.
    const Vector3 frozenAt = rig.CarRoot().GetTransform().Position();
    rig.Step(2);
    EXPECT_TRUE(pause.pausedState());
    // The freeze covers the body, the controller and the wheel colliders together, so none of them
    // goes on acting while the car hangs in the air.
    EXPECT_TRUE(rig.CarBody().IsKinematic());
    EXPECT_FALSE(car.Enabled());
    EXPECT_FALSE(rig.CarRoot().FindChild("WheelColliders/WheelFL")->GetComponent<host::WheelCollider>()->Enabled());
    rig.Simulate(1.0f);
    EXPECT_LT(Vector3::Distance(rig.CarRoot().GetTransform().Position(), frozenAt), 0.2f) << "hangs in place";

    Tap(rig, host::KeyCode::P);
    EXPECT_FALSE(pause.pausedState());
    EXPECT_FALSE(rig.CarBody().IsKinematic());
    EXPECT_TRUE(car.Enabled());
    // The bound is below the 4 m/s set earlier because the car also moves freely for a few steps
    // around the freeze, and gravity slows it in each of them.
    EXPECT_GT(rig.CarBody().Velocity().y, 2.5f) << "the stored upward motion is given back";
}

TEST(BodyImpulse, TheKeyAddsItsVelocityAlongTheNormalisedDirection)
{
    VehicleTestRig rig;
    rig.AddGround();
    rig.AddCar(VehicleSettings{});
    auto& kick = rig.CarRoot().AddComponent<BodyImpulse>();
    kick.direction = {0.0f, 2.0f, 0.0f}; // normalised before use
    // Lets the car settle first, so its vertical speed is close to 0 and the speed measured later
    // comes from the kick alone.
    rig.Simulate(1.0f);
    rig.Input().PressKey(host::KeyCode::E);
    rig.Step();
    rig.Input().ReleaseKey(host::KeyCode::E);
    // The direction has length 2, so using it without normalising would give about 12 instead of
    // 6. The tolerance leaves room for what gravity and the suspension do during the step.
    EXPECT_NEAR(rig.CarBody().Velocity().y, 6.0f, 0.5f);
}

TEST(SceneTools, WritesTheTimeScaleEveryFrameTogglesSlowMotionAndReloadsTheFirstScene)
{
    VehicleTestRig rig;
    host::SceneCatalogue catalogue;
    int firstSceneBuilds = 0;
    ASSERT_TRUE(catalogue.Add("First", 0, [&](host::World&) { ++firstSceneBuilds; }));
    // The tools run in the scene with build index 6, so the reload check can tell a return to
    // scene 0 from a reload of the active scene.
    ASSERT_TRUE(catalogue.Add("Workshop", 6,
                              [](host::World& world) { world.CreateObject("Tools").AddComponent<SceneTools>(); }));
    rig.World().SetCatalogue(&catalogue);
    ASSERT_TRUE(rig.World().LoadSceneNow("Workshop"));
    rig.World().SetTimeScale(0.0f); // a pause elsewhere is overridden
    rig.Step();
    EXPECT_EQ(rig.World().GetTime().timeScale, 1.0f);
    Tap(rig, host::KeyCode::T);
    EXPECT_FLOAT_EQ(rig.World().GetTime().timeScale, 0.3f);
    Tap(rig, host::KeyCode::T);
    EXPECT_EQ(rig.World().GetTime().timeScale, 1.0f);
    Tap(rig, host::KeyCode::R);
    // The builder of the first scene ran exactly once, so one tap of R causes one load and not one
    // per step.
    EXPECT_EQ(firstSceneBuilds, 1);
    EXPECT_EQ(rig.World().ActiveScene()->buildIndex, 0);
    // The catalogue is declared after the rig and is destroyed before it, so the world must let go
    // of the pointer while it is still valid.
    rig.World().SetCatalogue(nullptr);
}

TEST(VehicleVisualEffects, SteeringWheelTurnsWithTheWheelsAndBrakeLightsSwapTheirMaterial)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    host::GameObject& wheel = rig.World().CreateObject("SteeringWheel", &rig.CarRoot());
    // A tilt about x that the steering must not disturb, as the turn goes into z only.
    wheel.GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    host::GameObject& lamps = rig.World().CreateObject("BrakeLights", &rig.CarRoot());
    auto& renderer = lamps.AddComponent<host::MeshRenderer>();
    auto body = std::make_shared<host::Material>("Body", "lit");
    auto off = std::make_shared<host::Material>("Lamps Off", "lit");
    auto on = std::make_shared<host::Material>("Lamps On", "lit");
    // Slot 0 is the bodywork and slot 1 the lamps, so a swap that hits the wrong slot shows up in
    // the checks below.
    renderer.materials = {body, off};
    auto& fx = rig.CarRoot().AddComponent<VehicleVisualEffects>();
    fx.steeringWheel = wheel.GetHandle();
    fx.brakesRenderer = host::Handle<host::MeshRenderer>(&renderer);
    fx.brakesMaterialIndex = 1;
    fx.brakesOnMaterial = on;
    fx.brakesOffMaterial = off;

    car.steerInput = 1.0f;
    car.brakeInput = 1.0f;
    rig.Simulate(1.0f);
    // The wheel turns 420 degrees from lock to lock, half of it to each side. At full lock that
    // gives -210 degrees, which may read back as 150, so the comparison goes through DeltaAngle.
    const float expected = -0.5f * 420.0f * car.steerAngle() / car.maxSteerAngle;
    // Without a real steering angle the expected turn would be 0, and a wheel that never moved
    // would pass.
    ASSERT_GT(car.steerAngle(), 1.0f);
    EXPECT_NEAR(host::Mathf::DeltaAngle(wheel.GetTransform().LocalEulerAngles().z, expected), 0.0f, 0.5f);
    EXPECT_NEAR(wheel.GetTransform().LocalEulerAngles().x, 20.0f, 0.01f) << "its tilt is kept";
    EXPECT_EQ(renderer.materials[1], on);
    EXPECT_EQ(renderer.materials[0], body);
    car.brakeInput = 0.0f;
    rig.Step();
    EXPECT_EQ(renderer.materials[1], off);
    // An index outside the renderer's list is left alone.
    fx.brakesMaterialIndex = 5;
    car.brakeInput = 1.0f;
    rig.Step();
    // The list must not grow to reach index 5, and slot 1 keeps the off material although the
    // brake is pressed again.
    EXPECT_EQ(renderer.materials.size(), 2u);
    EXPECT_EQ(renderer.materials[1], off);
}

} // namespace
} // namespace Kestrel::test
